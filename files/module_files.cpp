#include "files/module_files.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "files/count_file.h"
#include "files/file_failure.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "platform/timing.h"

namespace files {
namespace {

constexpr int kBeepHz = 1000;
constexpr uint32_t kCreateBeepMs = 1000;
// What one line of a message box holds.
constexpr size_t kMessageLineChars = 32;

LightModuleBytes ReadModuleRecord(const std::string& file_name, int record) {
  LightModuleBytes b{};
  platform::ReadRecordAt(file_name, record, b);
  return b;
}

// Opens the file, or creates it when it is missing: "Lampen.SST" keeps its
// parking slot in record 0, so an existing file is never truncated here.
void WriteModuleRecord(const std::string& file_name, int record, const LightModule& module, bool create) {
  platform::WriteRecordAt(file_name, record, EncodeLightModule(module), create);
}

void WriteCurrentRecord(const LightModule& module) {
  WriteModuleRecord(kCurrentModuleFile, 1, module, !platform::FileExists(kCurrentModuleFile));
}

void CreateEmpty(const std::string& file_name, uint32_t record_size) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Rewrite(record_size);
  file.Close();
}

void WriteCountFile(const std::string& file_name, int16_t count) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Rewrite(kCountRecordBytes);
  file.Write(CountBytes{});
  file.Write(EncodeCount(count));
  file.Close();
}

// ---- Collections -----------------------------------------------------------

// A collection operation that stops before it has changed anything.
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

// Records 1..count of a module file, refused when the file holds fewer.
std::vector<LightModuleBytes> ReadModules(const std::string& file_name, int16_t count) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Reset(kLightModuleBytes);
  int32_t held = std::max<int32_t>(0, file.FileSize() - 1);
  if (count > held) throw Refusal{"Moduldatei zu kurz !"};
  std::vector<LightModuleBytes> modules(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    file.Seek(k);
    file.Read(modules[size_t(k - 1)]);
  }
  file.Close();
  return modules;
}

// A target that the user protected, or that is no file at all, is left alone.
void CheckReplaceable(const std::string& target) {
  if (const char* refusal = ReplaceRefusalText(target)) throw Refusal{refusal};
}

// Writes a module file: the whole of keep_from (when given) first, so that
// records beyond the new ones stay, then records 1..n of modules.
void WriteModuleFile(const std::string& file_name, const std::vector<LightModuleBytes>& modules,
                     const std::string& keep_from) {
  platform::RecordFile out;
  out.Assign(file_name);
  out.Rewrite(kLightModuleBytes);
  if (!keep_from.empty() && platform::FileExists(keep_from)) {
    platform::RecordFile old;
    old.Assign(keep_from);
    old.Reset(kLightModuleBytes);
    int32_t records = old.FileSize();
    LightModuleBytes b{};
    for (int32_t r = 0; r < records; ++r) {
      old.Read(b);
      out.Write(b);
    }
    old.Close();
  }
  for (size_t k = 1; k <= modules.size(); ++k) {
    out.Seek(int32_t(k));
    out.Write(modules[k - 1]);
  }
  out.Close();
}

CollectionResult Failed(const std::string& reason_utf8) {
  CollectionResult result;
  result.reason = platform::Cp437(reason_utf8);
  return result;
}

// The file of the pair that is not there, by name; a long name keeps its
// end, which tells which of the two it is.
CollectionResult MissingFile(const std::string& file_name_cp437) {
  const std::string tail = " fehlt !";
  const size_t room = kMessageLineChars - tail.size();
  std::string name = file_name_cp437;
  if (name.size() > room) name = "~" + name.substr(name.size() - (room - 1));
  CollectionResult result;
  result.reason = name + tail;
  return result;
}

// Both targets are replaced together, or neither is, whenever the program
// may die.
CollectionResult WriteCollection(const std::vector<LightModuleBytes>& modules, const std::string& module_target,
                                 const std::string& count_target, const std::string& keep_from) {
  int16_t count = int16_t(modules.size());
  try {
    platform::FileReplacement replacement;
    const std::string module_temporary = replacement.Add(module_target);
    const std::string count_temporary = replacement.Add(count_target);
    CheckReplaceable(module_target);
    CheckReplaceable(count_target);
    WriteModuleFile(module_temporary, modules, keep_from);
    WriteCountFile(count_temporary, count);
    replacement.Commit();
  } catch (const Refusal& refusal) {
    return Failed(refusal.reason);
  } catch (const platform::RuntimeError& error) {
    return Failed(WriteFailureText(error.code()));
  }
  CollectionResult result;
  result.ok = true;
  result.count = count;
  return result;
}

}  // namespace

LightModule ReadCurrentModule() { return DecodeLightModule(ReadModuleRecord(kCurrentModuleFile, 1)); }

void WriteCurrentModule(const LightModule& module) { WriteCurrentRecord(module); }

LightModule ReadWorkingModule(int record) { return DecodeLightModule(ReadModuleRecord(kWorkingModuleFile, record)); }

LightModule SelectModule(int record) {
  LightModule module = ReadWorkingModule(record);
  WriteCurrentRecord(module);
  return module;
}

int16_t ReadModuleCount() {
  CountBytes b{};
  platform::ReadRecordAt(kIndexFile, 1, b);
  return DecodeCount(b);
}

void WriteModuleCount(int16_t count) { WriteCountFile(kIndexFile, count); }

int16_t CreateWorkingFiles() {
  platform::Sound(kBeepHz);
  platform::DelayMs(kCreateBeepMs);
  platform::NoSound();
  WriteModuleCount(0);
  CreateEmpty(kCurrentModuleFile, kLightModuleBytes);
  CreateEmpty(kWorkingModuleFile, kLightModuleBytes);
  return 0;
}

void InitModuleFilesFromEditor() {
  // An existing count belongs to modules still in "0815.MOD"; resetting it
  // would hide them and let the next stored module overwrite them.
  if (!platform::FileExists(kIndexFile)) WriteModuleCount(0);
  CreateEmpty(kCurrentModuleFile, kLightModuleBytes);
  CreateEmpty(kEditorModuleFile, kLightModuleBytes);
}

StoreResult StoreNewModule() {
  StoreResult result;
  if (!platform::FileExists(kCurrentModuleFile)) {
    result.count = CreateWorkingFiles();
    return result;
  }
  result.module = ReadCurrentModule();
  if (result.module.Number != 0) {
    result.count = ReadModuleCount();
    return result;
  }
  int16_t count = int16_t(ReadModuleCount() + 1);
  WriteModuleCount(count);
  result.module.Number = count;
  WriteCurrentRecord(result.module);
  // The first module starts the file afresh, dropping records of old use.
  WriteModuleRecord(kWorkingModuleFile, count, result.module, count == 1);
  result.appended = true;
  result.count = count;
  return result;
}

EditResult StoreEditedModule(const LightModule& before) {
  EditResult result;
  result.module = ReadCurrentModule();
  result.count = ReadModuleCount();
  const int16_t k = result.module.Number;
  if (k >= 1 && k <= result.count) {
    WriteModuleRecord(kWorkingModuleFile, k, result.module, false);
    result.stored = true;
    return result;
  }
  if (EncodeLightModule(result.module) == EncodeLightModule(before)) return result;
  if (k != 0) {
    result.module.Number = 0;
    WriteCurrentRecord(result.module);
  }
  const StoreResult appended = StoreNewModule();
  result.stored = result.appended = appended.appended;
  result.count = appended.count;
  result.module = appended.module;
  return result;
}

void DetachCurrentModule() {
  if (!platform::FileExists(kCurrentModuleFile)) return;
  platform::RecordFile file;
  file.Assign(kCurrentModuleFile);
  file.Reset(kLightModuleBytes);
  if (file.FileSize() >= 2) {
    file.Seek(1);
    LightModuleBytes bytes{};
    file.Read(bytes);
    LightModule module = DecodeLightModule(bytes);
    module.Number = 0;
    file.Seek(1);
    file.Write(EncodeLightModule(module));
  }
  file.Close();
}

LightModule ParkCurrentModule() {
  LightModule module = NewLightModule();
  if (platform::FileExists(kCurrentModuleFile)) {
    platform::RecordFile file;
    file.Assign(kCurrentModuleFile);
    file.Reset(kLightModuleBytes);
    const bool held = file.FileSize() >= 2;
    file.Close();
    if (held) module = ReadCurrentModule();
  }
  WriteModuleRecord(kCurrentModuleFile, 0, module, !platform::FileExists(kCurrentModuleFile));
  return module;
}

void RestoreParkedModule() { WriteCurrentRecord(DecodeLightModule(ReadModuleRecord(kCurrentModuleFile, 0))); }

void MatrixFromPatterns(LightModule& module, const SetupRecord& setup) {
  for (int s = 0; s < kSteps; ++s)
    for (int b = 7; b >= 0; --b)
      for (int l = 0; l < kLamps; ++l)
        if (setup.LampChannel[l] == b) module.Matrix[s][l] = (module.Pattern[s] >> b) & 1 ? uint8_t(1u << b) : 0;
}

uint8_t ChannelBit(uint8_t channel) { return channel < 8 ? uint8_t(1u << channel) : 0; }

void ComputePatterns(LightModule& module, const SetupRecord& setup) {
  const int lamps = setup.UsableLampCount();
  for (int s = 0; s < kSteps; ++s) {
    unsigned sum = 0;
    for (int l = 0; l < lamps; ++l) sum += module.Matrix[s][l];
    module.Pattern[s] = uint8_t(sum & 0xff);
  }
}

CollectionResult LoadModuleFile(const std::string& dir, const std::string& name) {
  // Checked operations throw, whatever the caller's setting; the failures
  // are caught and reported here.
  platform::IoCheckingScope checked(true);
  const std::string count_name = name + ".Idx";
  const std::string module_name = name + ".MOD";
  std::string reading = count_name;
  std::vector<LightModuleBytes> modules;
  try {
    // A save into that directory that was cut short is finished first.
    platform::FinishReplacements(dir);
    int16_t count = ReadCheckedCount(platform::JoinPath(dir, count_name));
    reading = module_name;
    modules = ReadModules(platform::JoinPath(dir, module_name), count);
  } catch (const Refusal& refusal) {
    return Failed(refusal.reason);
  } catch (const platform::RuntimeError& error) {
    if (error.code() == platform::kErrFileNotFound) return MissingFile(reading);
    return Failed(ReadFailureText(error.code()));
  }
  return WriteCollection(modules, kWorkingModuleFile, kIndexFile, kWorkingModuleFile);
}

CollectionResult SaveModuleFile(const std::string& dir, const std::string& name) {
  // Checked operations throw, whatever the caller's setting; the failures
  // are caught and reported here.
  platform::IoCheckingScope checked(true);
  const std::string base = platform::JoinPath(dir, name);
  std::vector<LightModuleBytes> modules;
  try {
    platform::FinishReplacements("");
    int16_t count = ReadCheckedCount(kIndexFile);
    modules = ReadModules(kWorkingModuleFile, count);
  } catch (const Refusal& refusal) {
    return Failed(refusal.reason);
  } catch (const platform::RuntimeError& error) {
    return Failed(ReadFailureText(error.code()));
  }
  return WriteCollection(modules, base + ".MOD", base + ".Idx", {});
}

}  // namespace files
