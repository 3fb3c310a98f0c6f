// Finding the controller: one identification on each port, with what answered there.
#include "fake_line.h"

#include "link/port_probe.h"
#include "link/serial_port.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include "qt_print.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <thread>

namespace zel {
namespace {

sim::SimOptions firmware(std::uint16_t version)
{
    sim::SimOptions o;
    o.identity.firmware = version;
    return o;
}

TEST(PortProbe, TellsWhatAnswersOnEachPort)
{
    sim::SimEngine controller;
    sim::SimHost controllerHost(controller);
    sim::SimEngine newer(firmware(0x0105));
    sim::SimHost newerHost(newer);
    test::FakeLine silent(test::FakeLine::Silent);
    test::FakeLine garbage(test::FakeLine::Garbage);
    const QString controllerPath = controllerHost.start();
    const QString newerPath = newerHost.start();
    ASSERT_FALSE(controllerPath.isEmpty());
    ASSERT_FALSE(newerPath.isEmpty());
    ASSERT_FALSE(silent.path().isEmpty());
    ASSERT_FALSE(garbage.path().isEmpty());

    const struct {
        QString path;
        ProbeOutcome outcome;
        QString text; // whole text, or its start when it ends with "*"
    } cases[] = {
        {controllerPath, ProbeOutcome::Found, "ZEL470, KV-20M, 01.04, IMEI 356938035643809"},
        {newerPath, ProbeOutcome::Unsupported, "ZEL470, KV-20M, 01.05, IMEI 356938035643809: Версия KV-20M.01.05 не поддерживается"},
        {silent.path(), ProbeOutcome::NoController, "Нет ответа от устройства"},
        {garbage.path(), ProbeOutcome::NoController, "Нет корректного ответа от устройства"},
        {"/nonexistent/ttyZ", ProbeOutcome::CannotOpen, "Невозможно открыть /nonexistent/ttyZ: *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SerialBytePort port(c.path);
        const ProbeResult r = ProbePort(port);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.text.endsWith('*')) {
            EXPECT_TRUE(r.text.startsWith(c.text.chopped(1))) << r.text.toStdString();
            EXPECT_GT(r.text.size(), c.text.size()) << "the reason is missing";
        } else {
            EXPECT_EQ(r.text, c.text);
        }
    }
    EXPECT_EQ(ProbePort(*std::make_unique<SerialBytePort>(controllerPath)).identity.imei, "356938035643809");
    EXPECT_GT(garbage.requests(), 0); // it was asked, and what it said was refused
}

TEST(PortProbe, CancelEndsTheIdentificationUnderWay)
{
    test::FakeLine silent(test::FakeLine::Silent);
    SerialBytePort port(silent.path());
    std::atomic<bool> cancel{false};
    QElapsedTimer sinceCancel;
    std::thread canceller([&] {
        // Once the line has heard something, the identification is under way.
        while (silent.requests() == 0)
            std::this_thread::yield();
        sinceCancel.start();
        cancel.store(true);
    });
    const ProbeResult r = ProbePort(port, &cancel);
    canceller.join();
    EXPECT_EQ(r.outcome, ProbeOutcome::Cancelled);
    // A whole identification of a silent port takes three read time-outs (over a second);
    // a cancel waits for one read at most.
    EXPECT_LT(sinceCancel.elapsed(), 1000);
    EXPECT_FALSE(port.isOpen());
}

} // namespace
} // namespace zel
