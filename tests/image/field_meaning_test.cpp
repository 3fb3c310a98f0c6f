// The field-meaning layer on its own: keys, the raw form and refusals. What each page
// shows is kept equal to the layer by the consistency test of the ui suite.
#include "image/configuration.h"
#include "image/field_meaning.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace zel {
namespace {

DeviceImage randomBytes(unsigned seed)
{
    DeviceImage img;
    std::mt19937 rng(seed);
    for (int i = 0; i < kImageSize; ++i)
        img.data()[i] = static_cast<std::uint8_t>(rng());
    return img;
}

TEST(FieldMeaning, KeysAreUniqueAndFindTheirEntry)
{
    std::set<QString> keys;
    for (const FieldEntry& e : fieldEntries()) {
        EXPECT_TRUE(keys.insert(e.key).second) << e.key.toStdString();
        EXPECT_EQ(findFieldEntry(e.key), &e);
        if (e.field->count > 1) {
            EXPECT_TRUE(e.key.endsWith(QStringLiteral("[%1]").arg(e.record))) << e.key.toStdString();
        }
    }
    EXPECT_EQ(findFieldEntry(QStringLiteral("NoSuchControl")), nullptr);
    EXPECT_NE(findFieldEntry(QStringLiteral("MaskEditPhone[3]")), nullptr);
    EXPECT_EQ(findFieldEntry(QStringLiteral("MaskEditPhone[9]")), nullptr);
}

TEST(FieldMeaning, PageNamesAreTheTreeNodes)
{
    EXPECT_EQ(pageName(0), QStringLiteral("GSM контроллер ZEL470"));
    EXPECT_EQ(pageName(3), QStringLiteral("Соединение 2"));
    EXPECT_EQ(pageName(50), QStringLiteral("Системные параметры"));
    EXPECT_TRUE(pageName(51).isEmpty());
}

// Whatever an image holds, every record's text stores back to exactly its bits and
// touches nothing else; the raw form does too.
TEST(FieldMeaning, EveryTextAndRawFormStoresBackTheSameBytes)
{
    DeviceImage factory;
    BuildDefaultImage(factory);
    for (const DeviceImage& image : {factory, randomBytes(1), randomBytes(2)}) {
        for (const FieldEntry& e : fieldEntries()) {
            for (const QString& text : {fieldText(image, e), fieldRawText(image, e)}) {
                DeviceImage copy = image;
                const FieldStoreResult r = storeFieldText(copy, e, text);
                ASSERT_TRUE(r.ok) << e.key.toStdString() << " " << text.toStdString() << ": "
                                  << r.reason.toStdString();
                ASSERT_TRUE(copy == image) << e.key.toStdString() << " " << text.toStdString();
            }
        }
    }
}

struct Refusal {
    const char* key;
    const char* text;
    const char* reasonPart; // the reason names the accepted values or range
};

class FieldMeaningRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(FieldMeaningRefusal, LeavesTheImageAndSaysWhy)
{
    const Refusal& c = GetParam();
    const FieldEntry* e = findFieldEntry(QString::fromUtf8(c.key));
    ASSERT_NE(e, nullptr) << c.key;
    DeviceImage image;
    BuildDefaultImage(image);
    const DeviceImage before = image;
    const FieldStoreResult r = storeFieldText(image, *e, QString::fromUtf8(c.text));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reasonPart))) << r.reason.toStdString();
    EXPECT_TRUE(image == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMeaningRefusal,
    ::testing::Values(Refusal{"CheckBoxACK", "yes", "допустимые значения"},
                      Refusal{"MaskEditDNS1", "1.2.3", "IPv4"}, Refusal{"MaskEditDNS1", "1.2.3.256", "IPv4"},
                      Refusal{"CheckBoxACK", "#0x2", "от 0 до 1"}, Refusal{"MaskEditDNS1", "#0x0102", "8"},
                      Refusal{"MaskEditDNS1", "#0xZZ000000", "8"}));

TEST(FieldMeaning, TextsAreWindows1251WithinTheirWidth)
{
    QString reason;
    EXPECT_TRUE(meaning::encodeText(QStringLiteral("Иван"), 5, &reason).has_value());
    EXPECT_FALSE(meaning::encodeText(QStringLiteral("Иванов"), 5, &reason).has_value());
    EXPECT_TRUE(reason.contains(QStringLiteral("не более 4"))) << reason.toStdString();
    EXPECT_FALSE(meaning::encodeText(QStringLiteral("ab€c✓"), 16, &reason).has_value());
    EXPECT_TRUE(reason.contains(QStringLiteral("позиции 5"))) << reason.toStdString();
}

} // namespace
} // namespace zel
