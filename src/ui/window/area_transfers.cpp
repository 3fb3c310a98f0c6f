/*
 * Runs a read, program or compare of one memory area for a page directly on the main window. The
 * opening identify sequence decides the branch: an unsupported model or version ends with a
 * message, and a success goes on to the password and then the area operation. The live monitor is
 * stopped for the whole run and started again on every path.
 */
#include "ui/window/area_transfers.h"

#include "link/identity.h"
#include "link/readdata.h"
#include "link/sequences.h"
#include "ui/window/main_window.h"

#include <QLabel>
#include <QProgressBar>
#include <memory>

namespace zel {

namespace {

// A null label is ignored; the colour goes into the label's palette as its text colour.
void showReport(QLabel* label, const QString& text, quint32 rgb)
{
    if (!label)
        return;
    label->setText(text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    label->setPalette(pal);
}

} // namespace

bool RunAreaTransfer(TForm1& window, AreaTransfer kind, const AreaTransferTarget& target)
{
    // Areas that are unknown or not held in the image are refused before the monitor is touched.
    const MemoryAreaInfo* info = findMemoryArea(target.area);
    if (!info || !info->held)
        return false;
    window.StopLiveMonitor();
    std::unique_ptr<BytePort> port = window.makePort();
    SequenceHooks hooks;
    hooks.port = port.get();
    hooks.texts = window.interfaceTexts().LinkStatusTexts;
    QString previousText;
    // The label's text is saved just before each report replaces it, so the unsupported-model
    // branch can put back what the page showed before the last report.
    hooks.report = [&](const QString& text, ReportColour colour) {
        previousText = target.statusLabel->text();
        showReport(target.statusLabel, text, reportRgb(colour));
    };
    hooks.showIdentity = [&](const IdentityTexts& identity) {
        window.ShowIdentity(identity);
        window.repaint();
    };
    hooks.runner = [&](BytePort& p, const LinkRequest& r, const LinkCallbacks& c) {
        return window.runLinkStep(p, r, c);
    };

    bool ok = false;
    const SequenceResult opening = IdentifySequence(hooks);
    // Only this branch turns the device actions back on; the window's action label gets the
    // message.
    if (opening.outcome == SequenceOutcome::UnsupportedModel) {
        // This message belongs to the window's action label, not to the page's.
        target.statusLabel->setText(previousText);
        window.reportAction(UnsupportedModelMessage(opening.identity.deviceName), ReportColour::Red);
        window.EnableDeviceActions();
        if (window.currentPage() == 50) {
            // The page on screen keeps its six actions off.
            for (QAction* a : {window.Programm, window.ReadConf, window.CompareConf, window.Reconfigurate,
                               window.Reset, window.FactoryConfig})
                a->setEnabled(false);
        }
    } else if (opening.outcome == SequenceOutcome::UnsupportedVersion) {
        // The version shown comes from status field 2, filled in by the identity step.
        target.statusLabel->setText(UnsupportedVersionMessage(window.statusText(2)));
    } else if (opening.ok()) {
        const int page = window.currentPage();
        // Program and compare send what the page shows, so the page is stored first.
        // A read stores the page only once the controller has accepted the password:
        // a refused password must leave both the image and the page's edits as they were.
        if (kind != AreaTransfer::Read) {
            window.PackPage(page);
            window.UnpackPage(page); // the edits show what is stored
        }
        auto password = PasswordPayload(window.image());
        LinkCallbacks callbacks;
        callbacks.texts = hooks.texts;
        callbacks.report = hooks.report;
        // The password comes from the image's current contents, so for Program and Compare it
        // already reflects the page just packed.
        const int pw = window.runLinkStep(
            *port, shortRequest(LinkOperation::SendPassword, password.data(), int(password.size())), callbacks);
        if (pw == 0) {
            if (kind == AreaTransfer::Read)
                window.PackPage(page);
            // The area operation reads into or sends from the image at the area's own offset and
            // size.
            const LinkOperation op = kind == AreaTransfer::Read      ? LinkOperation::ReadArea
                                     : kind == AreaTransfer::Program ? LinkOperation::ProgramArea
                                                                     : LinkOperation::CompareArea;
            LinkRequest request = areaRequest(op, target.area, window.image().data() + info->offset, info->size);
            if (QProgressBar* bar = target.progressBar)
                callbacks.progress = [bar](int position, int maximum) {
                    // A maximum of zero or less is replaced by 100 so the bar never gets an empty
                    // range.
                    bar->setMaximum(maximum > 0 ? maximum : 100);
                    bar->setValue(position);
                };
            ok = window.runLinkStep(*port, request, callbacks) == 0;
            // The page is unpacked after a read even when it failed, so it shows whatever the
            // image now holds.
            if (kind == AreaTransfer::Read)
                window.UnpackPage(page);
        }
    }
    // Runs on every path, including the early refusals after identification.
    window.StartLiveMonitor();
    return ok;
}

} // namespace zel
