/*
 * Pairs each address, stripped of its query, with a place in a private decode set, and gives
 * pictures away by moving them from that set into the caller's. start adds an entry and handTo
 * removes it, so two urls that differ only in their query share one decode.
 */
#include "platform/assets/PictureHandOver.h"

#include "platform/support/Log.h"
#include "platform/support/RelativePath.h"

#include <cmath>

namespace pf {

// A zero, negative, NaN or infinite scale becomes 1.0. scaleFactor_ must be initialised before
// decodes_, which keeps a reference to it.
PictureHandOver::PictureHandOver(double scaleFactor)
    : scaleFactor_(scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.0),
      // Nobody waits for a picture while it is held here; its new holder hears its end.
      decodes_(scaleFactor_, [](size_t) {}) {}

void PictureHandOver::start(const std::string& url) {
    const std::string address = RelativePath::withoutQuery(url);
    if (places_.count(address)) return;
    const size_t place = nextPlace_++;
    decodes_.start(place, url);
    // A url the set declines stays NotStarted and gets no entry; its place number is just skipped.
    if (decodes_.progress(place) != PictureDecodes::Progress::NotStarted) places_[address] = place;
}

bool PictureHandOver::holds(const std::string& url) const { return places_.count(RelativePath::withoutQuery(url)) != 0; }

bool PictureHandOver::handTo(const std::string& url, PictureDecodes& decodes, size_t index) {
    const auto it = places_.find(RelativePath::withoutQuery(url));
    if (it == places_.end()) return false;
    if (decodes.scaleFactor() != scaleFactor_) {
        log("Picture " + it->first + " was decoded ahead at scale " + std::to_string(scaleFactor_) +
            " but is loaded at " + std::to_string(decodes.scaleFactor()) + "; it is decoded again");
        return false;
    }
    // A refused move leaves the entry, so the picture stays held here.
    if (!decodes_.moveTo(it->second, decodes, index)) return false;
    places_.erase(it);
    return true;
}

}  // namespace pf
