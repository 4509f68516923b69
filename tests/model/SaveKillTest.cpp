// A save cut off at any moment by SIGKILL: a child process rewrites the save in a loop, the coins
// one higher each time, and is killed at a random moment, again and again. After every kill the
// save loads as the last state the child finished writing or the one it was writing, never less.
#include "ModelFixture.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's reports, one 9-byte record each: 'A' before a write of a balance, 'W' after it.
struct Report {
    char kind;
    int64_t coins;
};

[[noreturn]] void writeForever(int reportFd) {
    SaveModel saves;
    int64_t coins = std::stoll(saves.getItem("coins").empty() ? "0" : saves.getItem("coins"));
    for (;;) {
        ++coins;
        char record[9] = {'A'};
        std::memcpy(record + 1, &coins, sizeof coins);
        if (::write(reportFd, record, sizeof record) != ssize_t(sizeof record)) ::_exit(2);
        saves.setItem("coins", std::to_string(coins));
        record[0] = 'W';
        if (::write(reportFd, record, sizeof record) != ssize_t(sizeof record)) ::_exit(2);
    }
}

std::vector<Report> readReports(int fd) {
    std::vector<Report> out;
    char record[9];
    for (;;) {
        ssize_t got = 0;
        while (got < ssize_t(sizeof record)) {
            const ssize_t n = ::read(fd, record + got, sizeof record - size_t(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return out;  // a record cut off by the kill counts as never written
            got += n;
        }
        Report r{record[0], 0};
        std::memcpy(&r.coins, record + 1, sizeof r.coins);
        out.push_back(r);
    }
}

}  // namespace

using SaveKillTest = ModelFixture;

TEST_F(SaveKillTest, TwoHundredKillsMidWriteLoseNothing) {
    std::string pid;
    {
        SaveModel first;
        first.setItem("coins", "0");
        pid = first.pid;
    }
    // Real time between the writes, so the kills land anywhere in them.
    pf::Clock::setCurrent(std::make_shared<pf::RealClock>());
    std::mt19937_64 random(20261228);
    int64_t expected = 0;
    int killedMidWrite = 0;
    int64_t totalWrites = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            writeForever(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        const std::vector<Report> reports = readReports(pipeFds[0]);
        ::close(pipeFds[0]);

        // The last balance written for certain, and the one being written when the kill came.
        int64_t written = expected;
        int64_t inFlight = expected;
        for (const Report& r : reports) {
            if (r.kind == 'W') written = r.coins, ++totalWrites;
            inFlight = r.coins;
        }
        killedMidWrite += inFlight != written;

        SaveModel loaded;
        EXPECT_FALSE(loaded.isNewPlayer);
        EXPECT_EQ(loaded.pid, pid);
        const int64_t coins = std::stoll(loaded.getItem("coins").empty() ? "-1" : loaded.getItem("coins"));
        EXPECT_TRUE(coins == written || coins == inFlight)
            << "loaded " << coins << ", last written " << written << ", being written " << inFlight;
        if (HasFailure()) return;
        expected = coins;
    }
    // The kills came during the writes and between them (how many of each depends on the disk).
    EXPECT_GT(totalWrites, 10);
    EXPECT_GT(killedMidWrite, 10);
    std::printf("kill test: %d of 200 kills landed mid-write, %lld writes in all\n", killedMidWrite,
                static_cast<long long>(totalWrites));
}
