#include "files/module_files.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "files/count_file.h"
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

LightModuleBytes ReadModuleRecord(const std::string& file_name, int record) {
  LightModuleBytes b{};
  platform::ReadRecordAt(file_name, record, b);
  return b;
}

// Into the existing file, or into a new one put in place as one step when
// it is missing: "Lampen.SST" keeps its parking slot in record 0, so an
// existing file is never made anew here.
void WriteModuleRecord(const std::string& file_name, int record, const LightModule& module) {
  if (platform::FileExists(file_name))
    platform::WriteRecordAt(file_name, record, EncodeLightModule(module), false);
  else
    platform::WriteNewRecordFile(file_name, record, EncodeLightModule(module));
}

void WriteCurrentRecord(const LightModule& module) { WriteModuleRecord(kCurrentModuleFile, 1, module); }

void CreateEmpty(const std::string& file_name, uint32_t record_size) {
  platform::RecordFile file;
  file.Assign(file_name);
  file.Rewrite(record_size);
  file.Close();
}

// Every transaction that writes the working module files holds the show
// directory's lock, so that two running copies take turns: neither stores
// a module over the other's, and a copy that cannot have the lock says
// which file is in use.
platform::DirectoryLock Locked(const char* file_name) { return platform::DirectoryLock(file_name); }

}  // namespace

LightModule ReadCurrentModule() { return DecodeLightModule(ReadModuleRecord(kCurrentModuleFile, 1)); }

void WriteCurrentModule(const LightModule& module) {
  const platform::DirectoryLock lock = Locked(kCurrentModuleFile);
  WriteCurrentRecord(module);
}

LightModule ReadWorkingModule(int record) { return DecodeLightModule(ReadModuleRecord(kWorkingModuleFile, record)); }

LightModule SelectModule(int record) {
  const platform::DirectoryLock lock = Locked(kCurrentModuleFile);
  LightModule module = ReadWorkingModule(record);
  WriteCurrentRecord(module);
  return module;
}

int16_t ReadModuleCount() {
  CountBytes b{};
  platform::ReadRecordAt(kIndexFile, 1, b);
  return DecodeCount(b);
}

void WriteModuleCount(int16_t count) { ReplaceCountFile(kIndexFile, count); }

// The three come together: a start finds all of them or makes them again.
int16_t CreateWorkingFiles() {
  platform::Sound(kBeepHz);
  platform::DelayMs(kCreateBeepMs);
  platform::NoSound();
  platform::FileReplacement fresh;
  WriteCountFile(fresh.Add(kIndexFile), 0);
  CreateEmpty(fresh.Add(kCurrentModuleFile), kLightModuleBytes);
  CreateEmpty(fresh.Add(kWorkingModuleFile), kLightModuleBytes);
  fresh.Commit();
  return 0;
}

void InitModuleFilesFromEditor() {
  platform::FileReplacement fresh;
  CreateEmpty(fresh.Add(kCurrentModuleFile), kLightModuleBytes);
  CreateEmpty(fresh.Add(kEditorModuleFile), kLightModuleBytes);
  // An existing count belongs to modules still in "0815.MOD"; resetting it
  // would hide them and let the next stored module overwrite them.
  if (!platform::FileExists(kIndexFile)) WriteCountFile(fresh.Add(kIndexFile), 0);
  fresh.Commit();
}

StoreResult StoreNewModule() {
  const platform::DirectoryLock lock = Locked(kWorkingModuleFile);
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
  const int16_t count = int16_t(ReadModuleCount() + 1);
  result.module.Number = count;
  // The module goes in, through to the disk, before the count that makes it
  // part of the collection: a run that dies between them leaves the old
  // collection with a record beyond its count. The first module starts the
  // file afresh, dropping records of old use.
  const LightModuleBytes stored = EncodeLightModule(result.module);
  if (count == 1)
    platform::WriteNewRecordFile(kWorkingModuleFile, count, stored);
  else
    platform::WriteSyncedRecordAt(kWorkingModuleFile, count, stored);
  WriteModuleCount(count);
  WriteCurrentRecord(result.module);
  result.appended = true;
  result.count = count;
  return result;
}

EditResult StoreEditedModule(const LightModule& before) {
  const platform::DirectoryLock lock = Locked(kWorkingModuleFile);
  EditResult result;
  result.module = ReadCurrentModule();
  result.count = ReadModuleCount();
  const int16_t k = result.module.Number;
  if (k >= 1 && k <= result.count) {
    platform::WriteRecordAt(kWorkingModuleFile, k, EncodeLightModule(result.module), false);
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
  const platform::DirectoryLock lock = Locked(kCurrentModuleFile);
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

bool HasCurrentModule() {
  if (!platform::FileExists(kCurrentModuleFile)) return false;
  platform::RecordFile file;
  file.Assign(kCurrentModuleFile);
  file.Reset(kLightModuleBytes);
  const bool held = file.FileSize() >= 2;
  file.Close();
  return held;
}

LightModule ParkCurrentModule() {
  const platform::DirectoryLock lock = Locked(kCurrentModuleFile);
  const LightModule module = HasCurrentModule() ? ReadCurrentModule() : NewLightModule();
  WriteModuleRecord(kCurrentModuleFile, 0, module);
  return module;
}

void RestoreParkedModule() {
  const platform::DirectoryLock lock = Locked(kCurrentModuleFile);
  WriteCurrentRecord(DecodeLightModule(ReadModuleRecord(kCurrentModuleFile, 0)));
}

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
  return LoadSavedPair(kCollectionPair, dir, name);
}

CollectionResult SaveModuleFile(const std::string& dir, const std::string& name) {
  return SaveWorkingPair(kCollectionPair, dir, name);
}

}  // namespace files
