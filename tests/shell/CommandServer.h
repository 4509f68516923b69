#pragma once
// A game server on loopback for the shell's popups: HTTPS with a certificate made for the test and
// trusted by the HTTP client, at the command path "/cmd/". It records every command as the JSON it
// received and either answers with a body, fails with a status, or stays silent (the request hangs
// until the client gives up, with the client's time-outs shortened for the test). The fixture points
// the model's command client at it and lets the frame loop run in real time so replies arrive.
#include "ShellFixture.h"

#include "engine/model/Connect.h"
#include "game/model/Model.h"
#include "platform/runtime/Http.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

class CommandServer {
public:
    enum class Mode { Answer, Fail, Silent };

    explicit CommandServer(const std::string& folder) {
        const std::string cert = folder + "/cert.pem", key = folder + "/key.pem";
        const std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                key + " -out " + cert + " >/dev/null 2>&1";
        ok_ = std::system(cmd.c_str()) == 0;
        server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        server_->Get("/cmd/", [this](const httplib::Request& req, httplib::Response& res) {
            Mode mode;
            {
                std::lock_guard<std::mutex> g(lock_);
                commands_.push_back(nlohmann::json::parse(req.get_param_value("data"), nullptr, false));
                mode = mode_;
                res.set_content(body_, "application/json");
            }
            if (mode == Mode::Fail) res.status = 500;
            if (mode == Mode::Silent) {
                std::unique_lock<std::mutex> g(lock_);
                released_.wait_for(g, std::chrono::seconds(20), [this] { return stopping_; });
            }
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pf::Http::setCaFile(cert);
        // A silent server is given up on after 1.5 s instead of 15.
        pf::Http::setTimeouts(1000, 1500);
        Model::instance->connect = std::make_unique<Connect>(ConnectConfig(url()));
    }
    ~CommandServer() {
        {
            std::lock_guard<std::mutex> g(lock_);
            stopping_ = true;
        }
        released_.notify_all();
        server_->stop();
        thread_.join();
        pf::Http::setTimeouts(0, 0);
        pf::Http::setCaFile("");
    }

    bool ready() const { return ok_ && port_ > 0; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/cmd/"; }
    void answer(const std::string& body) { set(Mode::Answer, body); }
    void fail(const std::string& body = R"({"error":"server error"})") { set(Mode::Fail, body); }
    void silent() { set(Mode::Silent, "{}"); }

    std::vector<nlohmann::json> commands() {
        std::lock_guard<std::mutex> g(lock_);
        return commands_;
    }
    size_t count() { return commands().size(); }

private:
    void set(Mode mode, const std::string& body) {
        std::lock_guard<std::mutex> g(lock_);
        mode_ = mode;
        body_ = body;
    }

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    bool ok_ = false;
    std::mutex lock_;
    std::condition_variable released_;
    bool stopping_ = false;
    Mode mode_ = Mode::Answer;
    std::string body_ = "{}";
    std::vector<nlohmann::json> commands_;
};

// Frames in real time (a few milliseconds apart) until done() holds or seconds of wall time have
// passed, so that replies from the loopback server reach the frame loop.
inline bool waitReal(GameFixture& game, const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        game.stage().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}
