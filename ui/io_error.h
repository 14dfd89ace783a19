#pragma once
// Readable messages for failed file operations (the menu files report their
// failures in a box instead of ending the program).

#include <string_view>

#include "core/module.h"

namespace ui {

// Takes the platform's I/O result: 0 -> false; a known code -> IoErrorText
// := its text, true; any other code -> true, IoErrorText unchanged.
bool IoErrorMessage(core::Module& m);
// The same for a result code already taken.
bool IoErrorMessage(core::Module& m, int code);
// The text of a code, or an empty view when the table has none.
std::string_view IoErrorTextFor(int code);
// Creates (or truncates) name + ".PDM" empty, checked.
void CreateMenuFile(std::string_view name);

}  // namespace ui
