// A page inside the window acts on the window's image: the GPRS defaults button packs
// the page and restores the timing there.
#include "ui/pages/connections/gprs_panel.h"
#include "ui/window/main_window.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

TEST(PageInWindow, GprsDefaultsWorkOnTheWindowsImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        TForm1 window(o);
        window.selectPage(10);
        auto* panel = dynamic_cast<GprsSharedPanel*>(window.panelOfPage(10));
        ASSERT_NE(panel, nullptr);
        window.image().setByte(2937, 0xE0 | 7);
        window.UnpackPage(10);
        panel->EditAPN->setText(QStringLiteral("apn.example")); // packed on the way
        panel->ComboBoxConnectingTryNum->setCurrentIndex(6);
        panel->Button41->click();
        EXPECT_EQ(window.image().text(2852, 33), QStringLiteral("apn.example"));
        EXPECT_EQ(window.image().slice(2934, 4), QByteArray::fromHex("ff1b0303"));
        EXPECT_EQ(panel->ComboBoxConnectingTryNum->currentText(), QStringLiteral("3"));
    }
    QDir::setCurrent(previous);
}
