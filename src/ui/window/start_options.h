#pragma once
// How the window is started: from the command line, or by a test.

#include <QString>
#include <QStringList>
#include <functional>

namespace zel {

struct StartOptions {
    QString portName;       // --port
    bool simulator = false; // --simulator
    bool startTimer = true; // the 500 ms start timer (tests may run it by hand)
    // The built-in simulated controller releases bytes at the line rate, as a real
    // line would; tests switch it off to stay fast.
    bool simulatorPacing = true;
    // Seconds the factory-reset countdown runs (tests shorten it).
    int factoryCountdownSeconds = 1800;
    // --trace: every frame on the link also goes to this file.
    QString traceFile;
    // The window's size, splitter and docks are taken from and kept for the next run
    // (the program sets it; tests leave the user's settings alone).
    bool rememberLayout = false;
    // Without a remembered port the window looks for the controller on these ports
    // (the platform's serial ports unless a test gives others).
    std::function<QStringList()> searchPorts;
};

} // namespace zel
