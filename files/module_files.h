#pragma once
// The light-module files and the transactions through which screens pass
// modules: the working module file "0815.MOD" with its count "Index.Dat",
// the current module in record 1 of "Lampen.SST", and saved collections
// (name + ".MOD" with name + ".Idx").

#include <cstdint>
#include <string>

#include "files/light_module.h"
#include "files/saved_pair.h"
#include "files/setup_record.h"

namespace files {

inline constexpr const char* kWorkingModuleFile = "0815.MOD";
inline constexpr const char* kIndexFile = "Index.Dat";
inline constexpr const char* kCurrentModuleFile = "Lampen.SST";
inline constexpr const char* kEditorModuleFile = "0815.Dat";

// Checked transactions: a failure is a run-time error.
LightModule ReadCurrentModule();
void WriteCurrentModule(const LightModule& module);
LightModule ReadWorkingModule(int record);
LightModule SelectModule(int record);  // record of "0815.MOD" to record 1 of "Lampen.SST"
int16_t ReadModuleCount();
void WriteModuleCount(int16_t count);

// Beeps 1000 Hz for a second, then "Index.Dat" with 0 and empty
// "Lampen.SST" and "0815.MOD". Returns the new count, 0.
int16_t CreateWorkingFiles();
// The editor's variant: no beep, "0815.Dat" in place of "0815.MOD".
void InitModuleFilesFromEditor();

struct StoreResult {
  bool appended = false;   // a new module was added
  int16_t count = 0;       // ModuleCount afterwards
  LightModule module;      // the module as stored (with its Number)
};
StoreResult StoreNewModule();
// Stores the current module after the editor changed it. A module whose
// Number names its record goes back there. One that names none (it was
// current before a collection was loaded, or its file is damaged) must not
// overwrite another module or pad the file, and its edit must not be lost:
// it is appended as a new module, unless it is unchanged from before.
struct EditResult {
  bool stored = false;     // something reached "0815.MOD"
  bool appended = false;   // as a new module, with the number count
  int16_t count = 0;       // ModuleCount afterwards
  LightModule module;      // the current module as stored
};
EditResult StoreEditedModule(const LightModule& before);
// After another collection is loaded the current module stays current, but
// its Number would name a record of the new collection: it becomes 0, so
// that editing it cannot overwrite a loaded module.
void DetachCurrentModule();

// Record 0 of "Lampen.SST" keeps the current module while a video screen
// puts an entry's steps into record 1. Parking returns the module parked:
// the current one, or an empty module when there is none yet.
LightModule ParkCurrentModule();
// Whether "Lampen.SST" holds a current module (a fresh show has none yet).
bool HasCurrentModule();
void RestoreParkedModule();  // record 0 back to record 1

// Pattern[s] := 8-bit sum of Matrix[s][l] over the set-up's lamps.
void ComputePatterns(LightModule& module, const SetupRecord& setup);
// The reverse, for steps that exist only as patterns: each lamp's cell is
// its channel bit when the pattern has that bit, else 0. Lamps on a channel
// of 8 or more keep their cells.
void MatrixFromPatterns(LightModule& module, const SetupRecord& setup);
// A lamp's channel bit, 2 to the power of its channel in 8 bits (0 from 8 on).
uint8_t ChannelBit(uint8_t channel);

// Collections: saved pairs of a module file and its count.
inline constexpr RecordPair kCollectionPair{kCollectionFiles, kLightModuleBytes, kWorkingModuleFile, kIndexFile,
                                            "Moduldatei zu kurz !"};
using CollectionResult = SavedPairResult;
CollectionResult LoadModuleFile(const std::string& dir, const std::string& name);
CollectionResult SaveModuleFile(const std::string& dir, const std::string& name);

}  // namespace files
