/*
 * Checks the cache of remote files against a loopback server that lists the paths it was asked
 * for. A url is first turned into a storage name; if that file exists the answer comes within the
 * call, otherwise the file is downloaded, written to app storage and answered through the main
 * queue. A failed download, a failed write or a refused name answers false. Cached load steps send
 * their files through this cache first and then load them from storage like ordinary assets.
 */
#include "AssetFixture.h"

#include "engine/model/MobileRemoteAssets.h"
#include "platform/runtime/Http.h"

#include <httplib.h>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A remote asset server on loopback: every path answers with its own text, "/missing/..." with 404.
class AssetServer {
public:
    AssetServer() {
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Only the presence of a query is recorded, as a bare question mark, not its
                // value.
                paths_.push_back(req.path + (req.params.empty() ? "" : "?"));
            }
            if (req.path.rfind("/missing/", 0) == 0) {
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            }
            res.set_content(body.empty() ? "bytes of " + req.path : body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AssetServer() {
        // Ends listen_after_bind on the other thread; join would wait forever without it.
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }
    // Replaces the default answer when not empty. The handler reads it without the mutex, so it
    // has to be set before the first request.
    std::string body;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

class RemoteCache : public AssetFixture {
protected:
    void SetUp() override {
        // The base SetUp clears remoteURL, so it has to run before the server's address is stored
        // there.
        AssetFixture::SetUp();
        GameAssets::remoteURL = server.base();
    }
    // Loads url through the cache and waits for the answer.
    std::optional<bool> fetch(const std::string& url) {
        // Stays empty when no answer comes in time, which keeps a time-out distinct from the
        // answer false.
        std::optional<bool> answer;
        MobileRemoteAssets::load(url, [&](bool stored) { answer = stored; });
        pumpUntil([&] { return answer.has_value(); });
        return answer;
    }
    // Built with the fixture, so its port is known in SetUp, and destroyed after TearDown, so the
    // last frames pumped there still find it running.
    AssetServer server;
};

TEST_F(RemoteCache, StorageNamesStayInsideTheCacheFolder) {
    // The query is cut off, a full url loses scheme and host, and "." and empty segments drop out.
    // There is no name for a path that climbs out of the folder, starts at the root or carries a
    // drive or another scheme, nor when nothing is left after the host.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"game/thumbs/a.png?v=6.1", "game/thumbs/a.png"},
        {"https://cdn.example/assets/x/b.png?q=1", "assets/x/b.png"},
        {"./game//c.png", "game/c.png"},
        {"../secret.dat", std::nullopt},
        {"game/../../x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"C:/x.png", std::nullopt},
        {"app-storage:/x.png", std::nullopt},
        {"https://cdn.example", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(MobileRemoteAssets::storageName(url), name) << url;
}

TEST_F(RemoteCache, DownloadsOnceAndAnswersFromStorageAfterwards) {
    EXPECT_EQ(fetch("game/thumbs/a.png?v=6.1"), true);
    EXPECT_EQ(pf::AppStorage::read("game/thumbs/a.png"), std::string("bytes of /game/thumbs/a.png"));
    EXPECT_TRUE(logged("Downloading " + server.base() + "game/thumbs/a.png?v=6.1"));
    // "bytes of " has 9 characters and "/game/thumbs/a.png" has 18, which makes 27.
    EXPECT_TRUE(logged("Written file game/thumbs/a.png of len 27"));

    bool answered = false;
    // The query is not part of the storage name, so another version finds the same file and causes
    // no second download.
    MobileRemoteAssets::load("game/thumbs/a.png?v=9.9", [&](bool stored) { answered = stored; });
    EXPECT_TRUE(answered) << "a stored file answers at once";
    EXPECT_TRUE(logged("Exists game/thumbs/a.png"));
    EXPECT_EQ(server.paths().size(), 1u);
}

TEST_F(RemoteCache, FullUrlsSkipTheRemotePrefix) {
    // Nothing answers under this prefix, so the load could not succeed if it were still put in
    // front of a full url.
    GameAssets::remoteURL = "http://127.0.0.1:1/unused/";
    EXPECT_EQ(fetch(server.base() + "pics/full.png"), true);
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/pics/full.png"});
    EXPECT_TRUE(pf::AppStorage::exists("pics/full.png"));
}

TEST_F(RemoteCache, FailuresStoreNothingAndAnswerFalse) {
    // The 404 comes with a body, "not here", which must not end up in storage as the file.
    EXPECT_EQ(fetch("missing/a.png"), false);
    EXPECT_FALSE(pf::AppStorage::exists("missing/a.png"));
    EXPECT_TRUE(logged("There was an IO Error loading"));

    // With this hook the download succeeds but the write fails before the finished file gets its
    // name, so nothing may appear under that name.
    pf::AppStorage::setBeforeRenameHook([] { return true; });
    EXPECT_EQ(fetch("game/full-disk.png"), false);
    // The hook is static and would make later writes fail as well.
    pf::AppStorage::setBeforeRenameHook(nullptr);
    EXPECT_FALSE(pf::AppStorage::exists("game/full-disk.png"));

    // Both start with the opposite of the expected value, so a callback that does not run cannot
    // pass for a correct answer.
    bool answered = false, stored = true;
    MobileRemoteAssets::load("../escape.png", [&](bool s) {
        answered = true;
        stored = s;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(stored);
    // The two requests are missing/a.png and full-disk.png; the refused name did not reach the
    // server.
    EXPECT_TRUE(server.paths().size() == 2u);
}

TEST_F(RemoteCache, CachedStepLoadsFromStorageAfterTheLastAnswer) {
    // Real PNG bytes are needed because the step decodes the stored files into textures. The
    // server checks for /missing/ before it uses this body.
    server.body = pngBytes();
    std::vector<double> progress;
    auto slot = GameAssets::s_progress.add([&](double r) { progress.push_back(r); });
    bool done = false;
    // The final argument, true, makes this a cached step: loading from storage waits until the
    // cache has answered for all three files.
    GameAssets::assets->queueComponentAssets(
        [] {
            for (const char* p : {"game/r/one.png?v=1", "game/r/two.png?v=1", "missing/three.png"})
                GameAssets::assets->enqueue(p);
        },
        nullptr, [&] { done = true; }, true);
    GameAssets::assets->processLoadQueue();
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    // The failed file counts as answered too; without that the step would wait for it forever.
    EXPECT_TRUE(logged("Cache Progress 3/3"));
    EXPECT_TRUE(logged("NEW ASSET app-storage:/game/r/one.png"));
    EXPECT_TRUE(GameAssets::hasTexture("one"));
    EXPECT_TRUE(GameAssets::hasTexture("two"));
    EXPECT_FALSE(GameAssets::hasTexture("three"));
    EXPECT_EQ(progress.back(), 1.0);
    slot->dispose();

    done = false;
    // With no files there is no last answer that could set off the loading, so this case has to
    // end on its own.
    GameAssets::assets->queueComponentAssets([] {}, nullptr, [&] { done = true; }, true);
    GameAssets::assets->processLoadQueue();
    EXPECT_TRUE(pumpUntil([&] { return done; })) << "a cached step without files ends at once";
}

}  // namespace
