// Runs the event loop until a condition holds, for tests that wait on another thread
// or process: no fixed sleeps, and a time-out that only a failure reaches.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QElapsedTimer t;
    t.start();
    QTimer tick; // only so that the time-out is noticed while nothing arrives
    tick.start(50);
    while (!done()) {
        if (t.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
