#pragma once

#include "StandinService.h"

#include <functional>
#include <memory>

// Replies the stand-in holds back until the test releases them, so that the order in which a
// client gets its replies is the test's, never a delay's. Every request reaching one of the
// handlers is held; requests are numbered in order of arrival from 0. Whatever is still held
// when the object goes is released, so no service thread waits on a finished test: keep it in
// the test body (a fixture member outlives the service, whose stop waits for held requests).
//
// Replies in a chosen order: route every request concerned to one HeldReply, wait until all
// arrived, then let them go one at a time, each once the client has shown the one before:
//     HeldReply held;
//     service().setFallback(held.handler([](const StandinRequest &r) { return imageFor(r.path); }));
//     ASSERT_TRUE(held.waitForArrivals(5));
//     for (const QByteArray &path : chosenOrder) {
//         held.releaseFirst([&](const StandinRequest &r) { return r.path == path; });
//         ASSERT_TRUE(waitUntil([&] { return shown(path); }));
//     }
class HeldReply
{
public:
    HeldReply();
    ~HeldReply();
    HeldReply(const HeldReply &) = delete;
    HeldReply &operator=(const HeldReply &) = delete;

    // A handler answering with the reply once the request is released.
    StandinService::Handler handler(StandinReply reply);
    // A handler answering with what answer gives for the request, once it is released.
    StandinService::Handler handler(StandinService::Handler answer);

    // Requests that have reached the handlers so far.
    int arrived() const;
    StandinRequest request(int arrival) const;
    // Spins the event loop until count requests have arrived.
    bool waitForArrivals(int count = 1, int timeoutMs = 90000) const;

    // Lets the earliest request not yet released go, or, when all that arrived are released, the
    // next one to arrive.
    void release();
    // Lets the request that arrived as the given one go (it may not have arrived yet).
    void release(int arrival);
    // Lets the earliest held request the test picks go; false when none has arrived.
    bool releaseFirst(const std::function<bool(const StandinRequest &)> &which);
    // Lets every request go, those to come included.
    void releaseAll();

private:
    struct State;
    std::shared_ptr<State> m_state;
};
