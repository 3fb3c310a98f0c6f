// Finding the controller from the COM port dialog: the list follows adapters plugged
// in and out, and "Найти контроллер" identifies what answers on every listed port.
#include "fake_line.h"
#include "wait_for.h"

#include "link/link_texts.h"
#include "link/serial_port.h"
#include "link/trace.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/window/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace zel;

namespace {

QString rowText(TFormCOMPortConfig& d, const QString& name, int column)
{
    for (int row = 0; row < d.PortList->topLevelItemCount(); ++row)
        if (d.PortList->topLevelItem(row)->text(TFormCOMPortConfig::ColumnName) == name)
            return d.PortList->topLevelItem(row)->text(column);
    return QStringLiteral("<no row>");
}

// The ports of a fake platform: the entries of a directory, as device nodes come and go.
PortLister directoryLister(const QString& dir)
{
    return [dir] {
        QList<SerialPortDescription> ports;
        for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::System | QDir::Files, QDir::Name))
            ports << SerialPortDescription{f.absoluteFilePath(), {}, QStringLiteral("USB-Serial ") + f.fileName(),
                                           QStringLiteral("FTDI"), f.fileName().toUpper(), QStringLiteral("0403"),
                                           QStringLiteral("6001")};
        return ports;
    };
}

PortLister fixedLister(const QStringList& names)
{
    return [names] {
        QList<SerialPortDescription> ports;
        for (const QString& n : names)
            ports << SerialPortDescription{n, {}, {}, {}, {}, {}, {}};
        return ports;
    };
}

class PortFinder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        controllerPath = host.start();
        ASSERT_FALSE(controllerPath.isEmpty());
    }
    QTemporaryDir dir;
    sim::SimEngine engine;
    sim::SimHost host{engine};
    QString controllerPath;
};

TEST_F(PortFinder, TheListFollowsAdaptersPluggedInAndOut)
{
    TFormCOMPortConfig d;
    d.setCurrentPort(QStringLiteral("ttyS0"));
    d.setPortLister(directoryLister(dir.path()));
    d.show();
    EXPECT_EQ(d.listedNames(), (QStringList{"ttyS0", TFormCOMPortConfig::simulatorEntry()}));

    // Plugged in: a link to the controller's terminal appears in the directory.
    const QString plugged = dir.filePath("ttyUSB0");
    ASSERT_TRUE(QFile::link(controllerPath, plugged));
    ASSERT_TRUE(waitFor([&] { return d.listedNames().contains(plugged); }));
    EXPECT_EQ(rowText(d, plugged, TFormCOMPortConfig::ColumnDescription), "USB-Serial ttyUSB0");
    EXPECT_EQ(rowText(d, plugged, TFormCOMPortConfig::ColumnManufacturer), "FTDI");
    EXPECT_EQ(rowText(d, plugged, TFormCOMPortConfig::ColumnSerial), "TTYUSB0");
    EXPECT_EQ(d.ComComboBox1->findText(plugged), d.listedNames().indexOf(plugged));
    EXPECT_EQ(d.ComComboBox1->currentText(), "ttyS0"); // the choice is not taken away

    d.ComComboBox1->setCurrentIndex(d.ComComboBox1->findText(plugged));
    EXPECT_EQ(d.PortList->currentItem()->text(0), plugged); // list and drop-down agree

    // Pulled out: it goes, and the choice falls back to the port in use.
    ASSERT_TRUE(QFile::remove(plugged));
    ASSERT_TRUE(waitFor([&] { return !d.listedNames().contains(plugged); }));
    EXPECT_EQ(d.ComComboBox1->currentText(), "ttyS0");
}

TEST_F(PortFinder, TheProbeFindsTheOnePortWithAControllerAndReportsEach)
{
    test::FakeLine silent(test::FakeLine::Silent);
    test::FakeLine garbage(test::FakeLine::Garbage);
    const QString missing = dir.filePath("gone");
    TFormCOMPortConfig d;
    d.setLinkTexts(BuiltInLinkStatusTexts()); // as the window passes its own
    d.setPortLister(fixedLister({silent.path(), garbage.path(), missing, controllerPath}));
    d.show();
    QSignalSpy finished(&d, &TFormCOMPortConfig::probeFinished);
    d.ButtonFind->click();
    EXPECT_TRUE(d.probing());
    EXPECT_FALSE(d.Button1->isEnabled());
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }, 30000));

    const auto column = TFormCOMPortConfig::ColumnProbe;
    EXPECT_EQ(rowText(d, controllerPath, column), "ZEL470, KV-20M, 01.04, IMEI 356938035643809");
    EXPECT_EQ(rowText(d, silent.path(), column), "Нет ответа от устройства");
    EXPECT_EQ(rowText(d, garbage.path(), column), "Нет корректного ответа от устройства");
    EXPECT_TRUE(rowText(d, missing, column).startsWith("Невозможно открыть " + missing + ": ")) << rowText(d, missing, column).toStdString();
    EXPECT_EQ(d.probeResult(controllerPath).outcome, ProbeOutcome::Found);
    EXPECT_EQ(d.ComComboBox1->currentText(), controllerPath);
    EXPECT_EQ(d.ProbeStatus->text(), "Контроллер найден: " + controllerPath);
    EXPECT_EQ(d.ProbeProgress->value(), 4);
    EXPECT_TRUE(d.Button1->isEnabled());
    EXPECT_TRUE(d.ButtonFind->isEnabled());
    EXPECT_EQ(rowText(d, TFormCOMPortConfig::simulatorEntry(), column), ""); // not a port to probe
}

TEST_F(PortFinder, CancelStopsTheProbeAndKeepsTheDialog)
{
    test::FakeLine first(test::FakeLine::Silent);
    test::FakeLine second(test::FakeLine::Silent);
    test::FakeLine third(test::FakeLine::Silent);
    TFormCOMPortConfig d;
    d.setPortLister(fixedLister({first.path(), second.path(), third.path()}));
    d.show();
    QSignalSpy finished(&d, &TFormCOMPortConfig::probeFinished);
    d.ButtonFind->click();
    ASSERT_TRUE(waitFor([&] { return first.requests() > 0; }));
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    d.Button2->click(); // Cancel stops the probe rather than closing
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_LT(sinceCancel.elapsed(), 2000); // three silent ports take over three seconds
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.ProbeStatus->text(), "Поиск прерван");
    EXPECT_EQ(rowText(d, third.path(), TFormCOMPortConfig::ColumnProbe), "Прервано");
    EXPECT_EQ(third.requests(), 0);
    EXPECT_FALSE(d.probing());
    d.Button2->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PortFinder, TheWindowUsesTheFoundPortAndTracesTheProbe)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    test::FakeLine silent(test::FakeLine::Silent);
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/ttyQ");
        o.startTimer = false;
        TForm1 w(o);
        w.Timer2Timer();
        w.traceLog()->setEnabled(true);
        auto connection = QObject::connect(&w, &TForm1::comPortDialogOpened, &w, [&](TFormCOMPortConfig* d) {
            d->setPortLister(fixedLister({silent.path(), controllerPath}));
            QTimer::singleShot(0, d, [d] {
                QObject::connect(d, &TFormCOMPortConfig::probeFinished, d, [d] { d->Button1->click(); });
                d->ButtonFind->click();
            });
        });
        w.ComPortConfig->trigger();
        QObject::disconnect(connection);
        EXPECT_EQ(w.portName(), controllerPath);
        EXPECT_EQ(w.statusText(1), controllerPath);
        const QString trace = w.traceLog()->lines().join('\n');
        EXPECT_TRUE(trace.contains("open " + silent.path()));
        EXPECT_TRUE(trace.contains("identity ZEL470, KV-20M")) << trace.toStdString();
        w.close();
    }
    QDir::setCurrent(previous);
}

// Without ZELConfig.cfg the window looks for the controller itself, in the background.
TEST_F(PortFinder, WithoutSettingsTheWindowFindsTheControllerAtStartOrSaysCalmlyThatNoneIs)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    test::FakeLine silent(test::FakeLine::Silent);
    const QString missing = dir.filePath("gone");
    const QString notFound =
        QStringLiteral("Контроллер не найден. Подключите его или выберите порт: Настройка > Порт");
    struct Case {
        const char* name;
        QStringList ports;
        bool found;
    };
    const Case cases[] = {
        // The silent port holds its probe to the end; the controller's answer does not wait for it.
        {"a controller among a silent and a missing port", {missing, silent.path(), controllerPath}, true},
        {"nothing answers", {missing, silent.path()}, false},
        {"no ports at all", {}, false},
    };
    for (const Case& c : cases) {
        QFile::remove(dir.filePath("ZELConfig.cfg"));
        StartOptions o;
        o.startTimer = false;
        o.searchPorts = [ports = c.ports] { return ports; };
        TForm1 w(o);
        // The window is up while the search runs (its answers come through the event
        // loop); the monitor has no port to watch yet.
        EXPECT_EQ(w.statusText(1), "NC") << c.name;
        EXPECT_NE(w.statusText(3), notFound) << c.name;
        w.Timer2Timer();
        EXPECT_EQ(liveMonitor(w), nullptr) << c.name;
        ASSERT_TRUE(waitFor([&] { return c.found ? w.statusText(1) != "NC" : w.statusText(3) == notFound; }))
            << c.name;
        if (c.found) {
            EXPECT_EQ(w.portName(), controllerPath) << c.name;
            EXPECT_EQ(w.statusText(1), controllerPath) << c.name;
            ASSERT_NE(liveMonitor(w), nullptr) << c.name;
            EXPECT_TRUE(waitFor([&] { return liveMonitorAnswered(w); })) << c.name;
        } else {
            EXPECT_EQ(w.statusText(1), "NC") << c.name;
            EXPECT_TRUE(w.portName().isEmpty()) << c.name;
            EXPECT_EQ(liveMonitor(w), nullptr) << c.name;
            EXPECT_NE(w.actionLabel()->text(), "Невозможно открыть COM1") << c.name;
            // A device action before a port is chosen says so rather than naming nothing.
            w.ReadConf->trigger();
            EXPECT_EQ(w.actionLabel()->text(), "Невозможно открыть (порт не выбран)") << c.name;
        }
        w.close();
        // A pseudo-terminal path does not fit the settings file; nothing made up is written either.
        EXPECT_FALSE(QFile::exists(dir.filePath("ZELConfig.cfg"))) << c.name;
    }
    QDir::setCurrent(previous);
}

// A path the platform does not list is typed into the dialog, opened and used; the
// dialog says it will not be remembered.
TEST_F(PortFinder, ATypedPathIsCheckedUsedAndMarkedAsNotRemembered)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/ttyQ");
        o.startTimer = false;
        TForm1 w(o);
        w.Timer2Timer();
        bool hintForPath = false, hintForPlatformName = true;
        auto connection = QObject::connect(&w, &TForm1::comPortDialogOpened, &w, [&](TFormCOMPortConfig* d) {
            d->setPortLister(fixedLister({}));
            QTimer::singleShot(0, d, [&, d] {
                d->ComComboBox1->setEditText(QStringLiteral("ttyUSB0"));
                hintForPlatformName = d->RememberHint->isVisible();
                d->ComComboBox1->setEditText(QStringLiteral("  ") + controllerPath);
                hintForPath = d->RememberHint->isVisible();
                d->Button1->click();
                if (d->isVisible())
                    d->Button2->click();
            });
        });
        w.ComPortConfig->trigger();
        QObject::disconnect(connection);
        EXPECT_FALSE(hintForPlatformName);
        EXPECT_TRUE(hintForPath);
        EXPECT_EQ(w.portName(), controllerPath);
        EXPECT_EQ(w.statusText(1), controllerPath);
        EXPECT_TRUE(w.rememberedPortName().isEmpty());
        w.close();
    }
    QDir::setCurrent(previous);
}

} // namespace
