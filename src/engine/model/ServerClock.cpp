/*
 * Moves the server time forward from a given timestamp by adding 1000 at each call of a repeating
 * one-second timer, then passes the new time to the listeners. The time is counted in ticks and
 * not read again from the client's timer.
 */
#include "engine/model/ServerClock.h"

#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"

double ServerClock::currentServerTime = -1;
double ServerClock::serverTimestamp = 0;
double ServerClock::clientTimeStamp = 0;
double ServerClock::clientServerTimeDiff = 0;
Signal1<double> ServerClock::s_out_timerTick;
std::shared_ptr<pf::DelayedCall> ServerClock::timer;

void ServerClock::init(double timestamp) {
    clientTimeStamp = static_cast<double>(pf::getTimer());
    serverTimestamp = timestamp;
    // Added to a later pf::getTimer() value, this gives server time: timestamp 50000 at client
    // time 2000 stores 48000.
    clientServerTimeDiff = serverTimestamp - clientTimeStamp;
    currentServerTime = timestamp;
    if (timer) pf::Juggler::main().remove(timer.get());
    timer = pf::Juggler::main().delayCall(1.0, &ServerClock::tick);
    timer->setRepeatCount(0);
}

void ServerClock::reset() {
    if (timer) pf::Juggler::main().remove(timer.get());
    timer.reset();
    currentServerTime = -1;
    serverTimestamp = 0;
    clientTimeStamp = 0;
    clientServerTimeDiff = 0;
}

void ServerClock::tick() {
    currentServerTime += 1000;
    s_out_timerTick.dispatch(currentServerTime);
}
