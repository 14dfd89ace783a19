#include "files/saved_pair.h"

#include <algorithm>
#include <vector>

#include "files/count_file.h"
#include "files/file_failure.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace files {
namespace {

using Records = std::vector<std::vector<uint8_t>>;

// An operation that stops before it has changed anything.
struct Refusal {
  std::string reason;  // UTF-8 source text
};

// Record 1 of a count file; a file too short for it or a negative count is a
// damaged file.
int16_t ReadCheckedCount(const std::string& file_name) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Reset(kCountRecordBytes);
  if (file.FileSize() < 2) throw Refusal{"Indexdatei beschädigt !"};
  file.Seek(1);
  CountBytes b{};
  file.Read(b);
  file.Close();
  int16_t count = DecodeCount(b);
  if (count < 0) throw Refusal{"Indexdatei beschädigt !"};
  return count;
}

// Records 1..count, refused when the file holds fewer.
Records ReadRecords(const RecordPair& pair, const std::string& file_name, int16_t count) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Reset(pair.record_bytes);
  const int32_t held = file.DataRecords();
  if (count > held) throw Refusal{pair.too_short_utf8};
  Records records(size_t(count), std::vector<uint8_t>(pair.record_bytes));
  for (int k = 1; k <= count; ++k) {
    file.Seek(k);
    file.Read(records[size_t(k - 1)]);
  }
  file.Close();
  return records;
}

// A target that the user protected, or that is no file at all, is left alone.
void CheckReplaceable(const std::string& target) {
  if (const char* refusal = ReplaceRefusalText(target)) throw Refusal{refusal};
}

// Writes a record file: the whole of keep_from (when given) first, so that
// records beyond the new ones stay, then records 1..n.
void WriteRecordFile(const RecordPair& pair, const std::string& file_name, const Records& records,
                     const std::string& keep_from) {
  platform::RecordFile out;
  out.Assign(file_name);
  out.Rewrite(pair.record_bytes);
  if (!keep_from.empty() && platform::FileExists(keep_from)) {
    platform::RecordFile old;
    old.Assign(keep_from);
    old.Reset(pair.record_bytes);
    int32_t held = old.FileSize();
    std::vector<uint8_t> b(pair.record_bytes);
    for (int32_t r = 0; r < held; ++r) {
      old.Read(b);
      out.Write(b);
    }
    old.Close();
  }
  for (size_t k = 1; k <= records.size(); ++k) {
    out.Seek(int32_t(k));
    out.Write(records[k - 1]);
  }
  out.Close();
}

SavedPairResult Failed(const std::string& reason_utf8) {
  SavedPairResult result;
  result.reason = platform::Cp437(reason_utf8);
  return result;
}

// The file of the pair that is not there, by name.
SavedPairResult MissingFile(const std::string& file_name_cp437) {
  SavedPairResult result;
  result.reason = NamedFileLine(file_name_cp437, " fehlt !");
  return result;
}

// Another running copy is working in the directory: said once, at once.
SavedPairResult InUse(const platform::FileInUse& busy) {
  SavedPairResult result;
  result.reason = InUseLine(busy.file());
  return result;
}

// Both targets are replaced together, or neither is, whenever the program
// may die.
SavedPairResult WritePair(const RecordPair& pair, const Records& records, const std::string& records_target,
                          const std::string& count_target, const std::string& keep_from) {
  int16_t count = int16_t(records.size());
  try {
    platform::FileReplacement replacement;
    const std::string records_temporary = replacement.Add(records_target);
    const std::string count_temporary = replacement.Add(count_target);
    CheckReplaceable(records_target);
    CheckReplaceable(count_target);
    WriteRecordFile(pair, records_temporary, records, keep_from);
    WriteCountFile(count_temporary, count);
    replacement.Commit();
  } catch (const Refusal& refusal) {
    return Failed(refusal.reason);
  } catch (const platform::FileInUse& busy) {
    return InUse(busy);
  } catch (const platform::RuntimeError& error) {
    return Failed(WriteFailureText(error.code()));
  }
  SavedPairResult result;
  result.ok = true;
  result.count = count;
  return result;
}

}  // namespace

SavedPairResult LoadSavedPair(const RecordPair& pair, const std::string& dir, const std::string& name) {
  // Checked operations throw, whatever the caller's setting; the failures
  // are caught and reported here.
  platform::IoCheckingScope checked(true);
  const std::string count_name = name + pair.kind.companion;
  const std::string records_name = name + pair.kind.extension;
  std::string reading = count_name;
  Records records;
  try {
    // A save into that directory that was cut short is finished first, and
    // one that another running copy makes there is waited for.
    const platform::DirectoryLock source(platform::JoinPath(dir, records_name));
    int16_t count = ReadCheckedCount(platform::JoinPath(dir, count_name));
    reading = records_name;
    records = ReadRecords(pair, platform::JoinPath(dir, records_name), count);
  } catch (const Refusal& refusal) {
    return Failed(refusal.reason);
  } catch (const platform::FileInUse& busy) {
    return InUse(busy);
  } catch (const platform::RuntimeError& error) {
    if (error.code() == platform::kErrFileNotFound) return MissingFile(reading);
    return Failed(ReadFailureText(error.code()));
  }
  return WritePair(pair, records, pair.working_records, pair.working_count, pair.working_records);
}

SavedPairResult SaveWorkingPair(const RecordPair& pair, const std::string& dir, const std::string& name) {
  // Checked operations throw, whatever the caller's setting; the failures
  // are caught and reported here.
  platform::IoCheckingScope checked(true);
  const std::string base = platform::JoinPath(dir, name);
  Records records;
  try {
    const platform::DirectoryLock working(pair.working_records);
    int16_t count = ReadCheckedCount(pair.working_count);
    records = ReadRecords(pair, pair.working_records, count);
  } catch (const Refusal& refusal) {
    return Failed(refusal.reason);
  } catch (const platform::FileInUse& busy) {
    return InUse(busy);
  } catch (const platform::RuntimeError& error) {
    return Failed(ReadFailureText(error.code()));
  }
  return WritePair(pair, records, base + pair.kind.extension, base + pair.kind.companion, {});
}

}  // namespace files
