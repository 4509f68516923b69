#pragma once
// Pictures asked for one at a time outside the load queue (AssetManager::loadTexture), each under
// a name. The rule: a name the manager already keeps answers at once with its texture; the first
// request for a name starts its load (a package or storage file decoded on a worker thread, a
// remote one downloaded and then decoded), and every later request for that name waits for it;
// when it ends, all of them get the texture, or nullptr when the file could not be read (logged
// once). A picture that loaded is kept among the manager's textures before anyone is answered.
//
// The manager owns one and hands it its textures and how it keeps one. A new source of pictures:
// add its branch to load, ending in the same picked step.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

class Texture;

class PictureRequests {
public:
    using TextureFn = std::function<void(const std::shared_ptr<Texture>& texture)>;
    using KeepFn = std::function<bool(const std::string& name, std::shared_ptr<Texture> texture)>;

    struct Owner {
        const std::map<std::string, std::shared_ptr<Texture>>& textures;
        KeepFn keep;
        const double& scaleFactor;
    };
    explicit PictureRequests(Owner owner);
    ~PictureRequests();
    PictureRequests(const PictureRequests&) = delete;
    PictureRequests& operator=(const PictureRequests&) = delete;

    void load(const std::string& url, const std::string& name, TextureFn callback);
    // Forgets every waiting request; the loads still running end unheard.
    void cancel();

private:
    struct Request {
        std::string url, name;
    };
    void deliver(const std::string& name, const std::shared_ptr<Texture>& texture);

    Owner owner_;
    std::unordered_map<std::string, std::vector<TextureFn>> waiters_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf
