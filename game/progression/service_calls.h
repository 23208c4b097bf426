#pragma once

namespace crater {

// The in-level interface's calls into the advertising layer, in one place; each does nothing when
// the advertising manager is not in the run.
void showInterstitial();
void showBigBanner();
void hideBigBanner();

} // namespace crater
