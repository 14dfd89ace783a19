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
  const LightModule module = HasCurrentModule() ? ReadCurrentModule() : NewLightModule();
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
  return LoadSavedPair(kCollectionPair, dir, name);
}

CollectionResult SaveModuleFile(const std::string& dir, const std::string& name) {
  return SaveWorkingPair(kCollectionPair, dir, name);
}

}  // namespace files
