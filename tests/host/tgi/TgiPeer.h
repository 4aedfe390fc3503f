// Runs tgi_peer.py, the independent stand-in for the host's TGI service, for
// one test: it listens on a loopback port, answers a fixed number of
// requests (or, with 0, every request until the test collects them) in the
// chosen mode and records each of them.
#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

// One request as the peer saw it.
struct PeerRequest {
    std::string op, ns, method, action, path, check;
    std::vector<std::pair<std::string, std::string>> args;

    std::string Arg(const std::string& name) const
    {
        for (const auto& arg : args)
            if (arg.first == name)
                return arg.second;
        return "<absent>";
    }
};

// The host the peer plays in its host mode: one configured instance of a
// component with its model parameters.
struct TgiPeerHost {
    std::string design, instance, instanceId, component;
    std::vector<std::array<std::string, 3>> params;  // id, name, value, in the host's order
    std::vector<std::string> instanceVlnv, componentVlnv;
    // Plays the host's RAM generator: writes the module each request names.
    bool ramGenerator = false;
    // Operations answered with a SOAP Fault.
    std::vector<std::string> faultOps;
    // (behaviour, operation): every request for the operation gets the
    // behaviour "fault", "stall", "trickle", "garbage", "hangup", "missing",
    // "empty" or "lose"; "operation@N" for its Nth request alone,
    // "operation@N+" from its Nth request on.
    std::vector<std::pair<std::string, std::string>> opBehaviours;
    // Parameter ids whose setValue the host answers with false ("id@N":
    // its Nth setValue alone, "id@N+" from it on).
    std::vector<std::string> readOnly;
    // (id, value): a parameter whose setValue the host answers with true and
    // that then holds `value` instead ("id@N" as above).
    std::vector<std::pair<std::string, std::string>> storedAs;
    // The reply text of the extension operations (the RAM generator's message).
    std::string replyText;
};

class TgiPeer {
public:
    // The peer exits after `requests` requests; `text` (when given) becomes
    // the reply text of init, end and the extension operations.
    explicit TgiPeer(int requests, const std::string& mode = "normal", const char* text = nullptr)
        : mRequests(requests)
    {
        std::vector<std::string> args = Command(requests, mode);
        if (text) {
            args.push_back("--text");
            args.push_back(text);
        }
        Start(args);
    }

    // A peer in the mode with further options of the peer's own.
    TgiPeer(int requests, const std::string& mode, const std::vector<std::string>& options) : mRequests(requests)
    {
        std::vector<std::string> args = Command(requests, mode);
        args.insert(args.end(), options.begin(), options.end());
        Start(args);
    }

    // A peer in host mode; with 0 requests it answers until Requests().
    TgiPeer(int requests, const TgiPeerHost& host) : mRequests(requests)
    {
        std::vector<std::string> args = Command(requests, "host");
        for (const auto& option : {std::make_pair("--design", &host.design),
                                   std::make_pair("--instance", &host.instance),
                                   std::make_pair("--instance-id", &host.instanceId),
                                   std::make_pair("--component", &host.component)}) {
            args.push_back(option.first);
            args.push_back(*option.second);
        }
        for (const auto& param : host.params)
            args.insert(args.end(), {"--param", param[0], param[1], param[2]});
        args.push_back("--instance-vlnv");
        args.insert(args.end(), host.instanceVlnv.begin(), host.instanceVlnv.end());
        args.push_back("--component-vlnv");
        args.insert(args.end(), host.componentVlnv.begin(), host.componentVlnv.end());
        if (host.ramGenerator)
            args.push_back("--ram-generator");
        for (const std::string& op : host.faultOps)
            args.insert(args.end(), {"--fault-op", op});
        for (const auto& behaviour : host.opBehaviours)
            args.insert(args.end(), {"--" + behaviour.first + "-op", behaviour.second});
        for (const std::string& id : host.readOnly)
            args.insert(args.end(), {"--read-only", id});
        for (const auto& stored : host.storedAs)
            args.insert(args.end(), {"--stored-as", stored.first, stored.second});
        if (!host.replyText.empty())
            args.insert(args.end(), {"--text", host.replyText});
        Start(args);
    }

    ~TgiPeer()
    {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
        if (mStdin >= 0)
            close(mStdin);
    }

    TgiPeer(const TgiPeer&) = delete;
    TgiPeer& operator=(const TgiPeer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }
    bool Started() const { return mPid > 0 && mPort > 0; }

    // Waits for the peer to finish (it stops by itself after its requests
    // or its time limit; an open-ended peer is told to stop, which it does
    // once the request in hand is answered) and returns what it recorded,
    // in order.
    std::vector<PeerRequest> Requests()
    {
        if (mRequests <= 0 && mStdin >= 0) {
            close(mStdin);
            mStdin = -1;
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (mPid > 0 && waitpid(mPid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the peer did not finish";
                kill(mPid, SIGTERM);
                waitpid(mPid, nullptr, 0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        mPid = 0;
        std::vector<PeerRequest> requests;
        std::ifstream log(mDir / "requests.log");
        std::string line;
        while (std::getline(log, line))
            requests.push_back(Parse(line));
        return requests;
    }

private:
    std::vector<std::string> Command(int requests, const std::string& mode) const
    {
        return {TGI_PEER_PYTHON, TGI_PEER_SCRIPT, "--log", mDir / "requests.log",
                "--requests", std::to_string(requests), "--mode", mode};
    }

    void Start(std::vector<std::string>& args)
    {
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);

        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            mPid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        mStdin = in[1];
        mPort = ReadPort(out[0]);
        close(out[0]);
    }

    static int ReadPort(int fd)
    {
        std::string text;
        char c;
        pollfd p = {fd, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
            text += c;
        return text.empty() ? 0 : std::stoi(text);
    }

    static std::string Unescape(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    static PeerRequest Parse(const std::string& line)
    {
        PeerRequest request;
        std::size_t start = 0;
        while (start <= line.size()) {
            std::size_t tab = line.find('\t', start);
            std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            std::size_t eq = field.find('=');
            std::string key = field.substr(0, eq);
            std::string value = eq == std::string::npos ? "" : field.substr(eq + 1);
            if (key.compare(0, 4, "arg:") == 0)
                request.args.emplace_back(key.substr(4), Unescape(value));
            else if (key == "op") request.op = value;
            else if (key == "ns") request.ns = value;
            else if (key == "method") request.method = value;
            else if (key == "action") request.action = Unescape(value);
            else if (key == "path") request.path = Unescape(value);
            else if (key == "check") request.check = Unescape(value);
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        return request;
    }

    TempDir mDir;
    int mRequests = 0;
    pid_t mPid = 0;
    int mStdin = -1;
    int mPort = 0;
};
