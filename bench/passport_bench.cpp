// The whole `zelctl passport --all` process, start to written PDF: every setting of a
// configuration with a full control-phone list and every key slot used. Prints the
// median and the worst of ROUNDS runs in milliseconds and the pages of the document.
//
// Usage: zel_passport_bench [ROUNDS]

#include "files/config_file.h"
#include "files/pcl_file.h"
#include "image/configuration.h"
#include "image/control_phones.h"
#include "image/field_meaning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Builds a configuration with every control-phone record filled and all 32 key slots set, writes
// it out as the two files `zelctl passport` reads, then times the whole zelctl process ROUNDS
// times. Timing the process rather than a library call includes start-up, file loading and PDF
// writing.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric or zero argument gives atoi 0, raised to 1 so the median index below always
    // exists.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir dir;
    zel::DeviceImage image;
    zel::BuildDefaultImage(image);
    for (int r = 0; r < zel::kControlPhoneRecordCount; ++r) {
        zel::ControlPhoneEntry e;
        // The number is r padded to seven digits, so r = 5 gives "+79160000005" and every record
        // holds a distinct full-length number.
        e.number = QStringLiteral("+7916%1").arg(r, 7, 10, QLatin1Char('0'));
        e.actions = {zel::kPhoneSwitchOn, zel::kPhoneSwitchOff, zel::kPhoneNoAction, zel::kPhoneFirstScenario};
        // Each record is written over its own current bytes, so every record gets an entry.
        zel::WritePhoneRecord(image, r, zel::PhoneRecordBytes(image, r), e);
    }
    for (int k = 1; k <= 32; ++k) {
        // Key codes are 0x1000 + k printed as 16 hex digits, e.g. k = 1 gives "0000000000001001".
        zel::storeFieldText(image, *zel::findFieldEntry(QStringLiteral("StringGrid1KeyCode[%1]").arg(k)),
                            QStringLiteral("%1").arg(0x1000 + k, 16, 16, QLatin1Char('0')));
        zel::storeFieldText(image, *zel::findFieldEntry(QStringLiteral("StringGrid1UserName[%1]").arg(k)),
                            QStringLiteral("Пользователь %1").arg(k));
    }
    const QString cnt = dir.filePath(QStringLiteral("bench.cnt"));
    const QString pcl = dir.filePath(QStringLiteral("bench.pcl"));
    // Both writers report failure with a nonzero result, and either one ends the run before any
    // timing.
    if (zel::WriteConfigurationFile(image, cnt) != 0 || zel::WriteControlPhonesFile(image, pcl) != 0) {
        std::fputs("cannot write the configuration\n", stderr);
        return 1;
    }
    std::vector<double> ms;
    QByteArray report;
    for (int r = 0; r < rounds; ++r) {
        QProcess p;
        QElapsedTimer t;
        // The timer starts before the process is launched, so each sample runs from process start
        // to the written PDF.
        t.start();
        p.start(QStringLiteral(ZEL_ZELCTL),
                {QStringLiteral("passport"), cnt, QStringLiteral("--phones"), pcl, QStringLiteral("--all"),
                 QStringLiteral("--registry"), QStringLiteral("none"), QStringLiteral("--site"), QStringLiteral("Bench"),
                 QStringLiteral("-o"), dir.filePath(QStringLiteral("bench.pdf"))});
        // A run that exceeds 120 s or exits nonzero ends the benchmark instead of adding a sample.
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "zelctl passport failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // Only the last run's error stream is kept; its last line is printed beside the timings.
        report = p.readAllStandardError().trimmed();
    }
    // After sorting, index size/2 is the median: with the default 7 runs, index 3, the fourth
    // fastest.
    std::sort(ms.begin(), ms.end());
    std::printf("zelctl passport --all (500 phones, 32 keys): median %.0f ms, worst %.0f ms over %d runs (%s)\n",
                ms[ms.size() / 2], ms.back(), rounds, report.split('\n').last().constData());
    return 0;
}
