#pragma once
// Pictures that start decoding before the manager whose load will want them exists, handed over to
// that load when it gets to them. The game's start-up uses one so that the main files' texture
// sheets decode while the preloader's files load and its end tween runs, although the manager that
// loads the main files is only made after that tween.
//
// The rule: start(url) begins decoding a package or storage picture on the workers at once, at the
// hand-over's scale factor (streamed into its texture as PictureDecodes does). A manager given the
// hand-over (AssetManager::takeHandOver, kept by its PictureDecodes) asks it first for each picture of its loads, by address
// without query: when it holds that picture and the manager's scale factor is its own, the picture,
// still decoding or done, becomes the load's own at its place and is forgotten here; the load counts
// it done in its turn as if it had decoded it itself, so the load's order and progress stay the same.
// A picture asked for at another scale is not handed over (the load decodes it itself). Pictures no
// load takes are freed with the hand-over.
//
// To hand over more: start more addresses; anything that is no local picture is ignored here and
// loaded by the manager as usual.
#include "platform/assets/PictureDecodes.h"

#include <map>
#include <string>

namespace pf {

class PictureHandOver {
public:
    explicit PictureHandOver(double scaleFactor);

    // Starts decoding url unless it is no local picture or already held.
    void start(const std::string& url);
    // Whether the picture of url (query ignored) is held here, decoding or done.
    bool holds(const std::string& url) const;
    bool empty() const { return places_.empty(); }

    // Moves the picture of url into decodes at index when it is held here and decodes makes its
    // textures at this scale factor; true when it moved.
    bool handTo(const std::string& url, PictureDecodes& decodes, size_t index);

private:
    double scaleFactor_;
    PictureDecodes decodes_;
    // The place in decodes_ of each held picture, by address without query.
    std::map<std::string, size_t> places_;
    size_t nextPlace_ = 0;
};

}  // namespace pf
