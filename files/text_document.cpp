#include "files/text_document.h"

#include <algorithm>

#include "files/file_failure.h"
#include "files/saved_file_names.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace files {
namespace {

DocumentResult Failed(const char* reason_utf8) {
  DocumentResult result;
  result.reason = platform::Cp437(reason_utf8);
  return result;
}

DocumentResult InUse(const platform::FileInUse& busy) {
  DocumentResult result;
  result.reason = InUseLine(busy.file());
  return result;
}

// A read of the document being copied that failed, told apart from a
// failed write of the copy.
struct ReadFailure {
  int code;
};

// The whole pages of from become target, which is replaced as
// one, whenever the program may die; record 0 of the copy is zeros.
DocumentResult CopyDocument(const std::string& from, const std::string& target) {
  // Checked operations throw, whatever the caller's setting; the failures
  // are caught and reported here.
  platform::IoCheckingScope checked(true);
  platform::RecordFile in;
  int32_t pages = 0;
  try {
    // A save into that directory that was cut short is finished first, and
    // one that another running copy makes there is waited for.
    const platform::DirectoryLock source(from);
    in.Assign(from);
    in.Reset(kTextPageBytes);
    pages = in.DataRecords();
  } catch (const platform::FileInUse& busy) {
    return InUse(busy);
  } catch (const platform::RuntimeError& error) {
    return Failed(ReadFailureText(error.code()));
  }
  try {
    platform::FileReplacement replacement;
    const std::string temporary = replacement.Add(target);
    if (const char* refusal = ReplaceRefusalText(target)) return Failed(refusal);
    platform::RecordFile out;
    out.Assign(temporary);
    out.Rewrite(kTextPageBytes);
    out.Write(TextPageBytes{});
    TextPageBytes page{};
    for (int32_t k = 1; k <= pages; ++k) {
      try {
        in.Seek(k);
        in.Read(page);
      } catch (const platform::RuntimeError& error) {
        throw ReadFailure{error.code()};
      }
      out.Write(page);
    }
    out.Close();
    in.Close();
    replacement.Commit();
  } catch (const ReadFailure& failure) {
    return Failed(ReadFailureText(failure.code));
  } catch (const platform::FileInUse& busy) {
    return InUse(busy);
  } catch (const platform::RuntimeError& error) {
    return Failed(WriteFailureText(error.code()));
  }
  DocumentResult result;
  result.ok = true;
  return result;
}

}  // namespace

void CreateEmptyDocument(const std::string& file_name) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Rewrite(kTextPageBytes);
  file.Close();
}

TextPage ReadTextPage(const std::string& file_name, int32_t page) {
  TextPageBytes b{};
  platform::ReadRecordAt(file_name, page, b);
  return DecodeTextPage(b);
}

void WriteTextPage(const std::string& file_name, int32_t page, const TextPage& text) {
  platform::WriteRecordAt(file_name, page, EncodeTextPage(text), false);
}

int32_t DocumentPageCount(const std::string& file_name) { return platform::DataRecordsIn(file_name, kTextPageBytes); }

DocumentResult LoadDocument(const std::string& dir, const std::string& name) {
  return CopyDocument(platform::JoinPath(dir, name + kDocumentFiles.extension), kScratchDocumentFile);
}

DocumentResult SaveDocument(const std::string& dir, const std::string& name) {
  return CopyDocument(kScratchDocumentFile, platform::JoinPath(dir, name + kDocumentFiles.extension));
}

}  // namespace files
