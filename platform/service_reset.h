#pragma once
// Start-state resets of the platform services that have no public reset of
// their own; InstallFrontEnd calls them.

namespace platform {

void ResetTiming();
void ResetSpeaker();

}  // namespace platform
