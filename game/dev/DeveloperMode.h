#pragma once
// Whether this run is a developer's: the DEV buttons that open the developer panel show only
// then. Off for players; the command line's --developer (the page's ?developer=1) or a build
// configured with -DBLOCKHOLE_DEVELOPER=ON turns it on.
namespace DeveloperMode {

bool Enabled();
void SetEnabled(bool on);

}  // namespace DeveloperMode
