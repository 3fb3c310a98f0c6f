// Entering and leaving a page without input stores nothing: over every page and
// configurations of several origins (factory, any bytes a controller may hold,
// texts a user edited and imported), a visit leaves the image byte for byte and
// every field's text as it was, so no page comes out marked as changed.

#include "files/config_text.h"
#include "image/configuration.h"
#include "image/field_meaning.h"
#include "page_harness.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

DeviceImage factoryImage()
{
    DeviceImage image;
    BuildDefaultImage(image);
    return image;
}

// The factory configuration with the given lines of the text form imported.
DeviceImage importedImage(const QStringList& lines)
{
    DeviceImage image = factoryImage();
    const auto errors = ApplyConfigurationText(image, lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : errors.front().reason.toStdString());
    return image;
}

struct Origin {
    const char* name;
    DeviceImage image;
};

const std::vector<Origin>& origins()
{
    static const std::vector<Origin> all = [] {
        std::vector<Origin> v;
        v.push_back({"factory", factoryImage()});
        // Any byte pattern: what a controller holds after edits by other means.
        for (unsigned seed : {24u, 2400u, 240000u})
            v.push_back({"random", randomImage(seed)});
        // Couplings that the pages' rules would not produce, as a user may type them.
        v.push_back({"text: borders crossed, duration with always connected",
                     importedImage({QStringLiteral("TrackBarTemperatLowBorder = #0x34"),
                                    QStringLiteral("TrackBarTemperatHiBorder = 39"),
                                    QStringLiteral("ComboBoxOnlineTime_min = 5 Мин."),
                                    QStringLiteral("ComboBoxGPRSConnectionStrategy = Всегда подключен к серверу")})});
        v.push_back({"text: discharge borders and levels crossed",
                     importedImage({QStringLiteral("TrackBarDischargeWarn = #0x0A"),
                                    QStringLiteral("TrackBarDischargeAlarm = #0x5A"),
                                    QStringLiteral("ComboBoxLoBorderLevel = 20° C"),
                                    QStringLiteral("ComboBoxHiBorderLevel = -30° C")})});
        v.push_back({"text: raw values no control shows",
                     importedImage({QStringLiteral("ComboBoxConnectingTryNum = #0x0"),
                                    QStringLiteral("ComboBoxOnlineTime_min = #0x1F"),
                                    QStringLiteral("ComboBoxGPRSConnectionStrategy = #0xFD"),
                                    QStringLiteral("EditAPN = #0x") + QStringLiteral("41").repeated(33)})});
        return v;
    }();
    return all;
}

class PageVisit : public ::testing::TestWithParam<int> {};

TEST_P(PageVisit, LeavesTheImageAsItWas)
{
    const int page = GetParam();
    PageUnderTest ui(page);
    for (const Origin& o : origins()) {
        SCOPED_TRACE(o.name);
        // Twice: the second visit starts from what the first one left.
        for (int visit = 1; visit <= 2; ++visit) {
            DeviceImage after = o.image;
            ui.enter(after);
            ui.leave(after);
            for (int i = 0; i < kImageSize; ++i)
                if (after.byte(i) != o.image.byte(i)) {
                    ADD_FAILURE() << "page " << page << " visit " << visit << " byte " << i << ": was "
                                  << int(o.image.byte(i)) << ", now " << int(after.byte(i));
                    break;
                }
            for (const FieldEntry& e : fieldEntries())
                if (e.page == page && fieldText(after, e) != fieldText(o.image, e))
                    ADD_FAILURE() << e.key.toStdString() << " shows " << fieldText(after, e).toStdString()
                                  << " instead of " << fieldText(o.image, e).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageVisit, ::testing::Range(0, kPageCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "page" + std::to_string(info.param);
                         });

} // namespace
} // namespace zel::test
