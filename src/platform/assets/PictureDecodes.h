#pragma once
// The pictures of a load that decode on worker threads ahead of the queue, by their place in the
// load. The rule for which way a picture goes: a package or storage picture (not a remote one, not
// an unsafe address) decodes; a PNG texture page while a graphics context exists is streamed into
// its texture a band of rows at a time as it is decoded (ImageDecoder::streamPngFile, uploaded by
// ConcreteTexture::uploadRows), so the decoded page never sits whole beside the driver's copy; any
// other picture, and a page whose streaming fails or finds no graphics, is decoded whole and handed
// to the driver as soon as it is back (the fallback is logged). Either way onDone(index) tells the
// manager the picture is ready, even ahead of its turn. A picture can move to another set while it
// decodes or once it is done (moveTo): from then on that set holds it and hears its end, at its own
// place; PictureHandOver uses that to hand pictures started before their load to the load.
//
// The manager owns one and says how far ahead it decodes. A new way of decoding a picture (another
// format streamed, say): choose it in start, end it in finish, and fall back to decodeWhole.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pf {

class PictureHandOver;
class Texture;

class PictureDecodes {
public:
    // scaleFactor is read when a picture is made into its texture (the manager's own, which may
    // change while a load runs).
    PictureDecodes(const double& scaleFactor, std::function<void(size_t index)> onDone);
    ~PictureDecodes();
    PictureDecodes(const PictureDecodes&) = delete;
    PictureDecodes& operator=(const PictureDecodes&) = delete;

    // Starts decoding the file at index of the load, unless it is already or is no local picture;
    // a picture that the hand-over holds is taken from it instead (PictureHandOver.h).
    void start(size_t index, const std::string& url);
    // Pictures decoding ahead for this set's loads. The set lets go of the hand-over once it has
    // taken everything, or when it is cancelled.
    void takeHandOver(std::shared_ptr<PictureHandOver> handOver);
    bool hasHandOver() const { return handOver_ != nullptr; }

    enum class Progress { NotStarted, Decoding, Done };
    Progress progress(size_t index) const;
    // The decoded texture at index (the placeholder when the picture could not be read), forgotten here.
    std::shared_ptr<Texture> take(size_t index);
    // Forgets every picture; those still decoding still report when they end.
    void clear() { decodes_.clear(); }
    // Forgets every picture and the hand-over, and those still decoding end unheard.
    void cancel();
    // Moves the picture at index, decoding or done, to into at intoIndex (false when there is none
    // here or into already has one there); into hears its end from then on.
    bool moveTo(size_t index, PictureDecodes& into, size_t intoIndex);
    double scaleFactor() const { return scaleFactor_; }

    // The texture, uploaded to the graphics driver when there is one.
    static std::shared_ptr<Texture> prepared(std::shared_ptr<Texture> texture);
    static bool graphicsReady();

private:
    struct Decode {
        bool done = false;
        std::shared_ptr<Texture> texture;
        // The set that holds the picture now, its place there, and whether that set still listens.
        PictureDecodes* owner = nullptr;
        size_t index = 0;
        std::shared_ptr<bool> ownerAlive;
        bool heard() const { return ownerAlive && *ownerAlive; }
    };
    void own(size_t index, const std::shared_ptr<Decode>& decode);
    void streamPage(const std::shared_ptr<Decode>& decode, const std::string& path);
    static void decodeWhole(const std::shared_ptr<Decode>& decode, const std::string& path);
    static void finishDecode(const std::shared_ptr<Decode>& decode, std::shared_ptr<Texture> texture);

    std::shared_ptr<PictureHandOver> handOver_;
    const double& scaleFactor_;
    std::function<void(size_t index)> onDone_;
    std::map<size_t, std::shared_ptr<Decode>> decodes_;
    // Whether this set still listens when a worker's decode ends.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf
