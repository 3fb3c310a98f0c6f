// The catalogue bindings every page builds on: lists of each storage kind, three-state
// boxes and stored names, on the last record of their field so that record addressing
// is part of what is checked.
#include "image/field_catalogue.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>

using namespace zel;

namespace {

// The first catalogue field matching `wanted`, or nullptr.
template <typename Pred>
const FieldDef* firstField(Pred wanted)
{
    for (const FieldDef& f : fieldCatalogue())
        if (wanted(f))
            return &f;
    return nullptr;
}

std::uint32_t allOnes(const FieldDef& f)
{
    // The range check avoids shifting 1u by 32, which is undefined. A 3-bit field gives 7, and a
    // 32-bit field gives 0xFFFFFFFF.
    const int bits = kit::fieldBitCount(f);
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

class KitListBinding : public testing::TestWithParam<FieldKind> {};

TEST_P(KitListBinding, IndexRoundTripsAndNoSelectionStoresAllOnes)
{
    const FieldDef* f = firstField([](const FieldDef& d) {
        // Requiring fewer items than all ones makes last + 1 a value with no item that still
        // differs from all ones, so the later check can tell "packed all ones" from "kept what was
        // stored".
        return d.kind == GetParam() && d.items.size() >= 2 && static_cast<std::uint32_t>(d.items.size()) < allOnes(d);
    });
    ASSERT_NE(f, nullptr) << "no list field of this kind in the catalogue";
    // The last record is used so that a wrong record offset or bit cannot pass by landing on
    // record 1.
    const int record = f->count;
    auto list = std::unique_ptr<QComboBox>(
        kit::list(nullptr, QString::fromLatin1(f->name), f->items, QRect(0, 0, 100, 20)));

    DeviceImage image;
    // The mixed pattern in the record's byte shows whether writes to a narrow bit field disturb
    // neighbouring bits.
    image.data()[f->recordOffset(record)] = 0xA5; // neighbouring bits must survive
    const std::uint32_t last = static_cast<std::uint32_t>(f->items.size() - 1);
    kit::writeField(image, *f, last, record);
    const DeviceImage before = image;

    kit::unpackList(image, list.get(), record);
    EXPECT_EQ(list->currentIndex(), static_cast<int>(last));
    kit::packList(image, list.get(), record);
    // An unpack followed by a pack with no input must leave the whole image byte for byte as it
    // was.
    EXPECT_EQ(image.slice(0, kImageSize), before.slice(0, kImageSize));

    // A stored value without an item shows no selection, and no selection stores all ones.
    const std::uint32_t firstRecord = kit::readField(image, *f, 1);
    kit::writeField(image, *f, last + 1, record);
    kit::unpackList(image, list.get(), record);
    EXPECT_EQ(list->currentIndex(), -1);
    kit::packList(image, list.get(), record);
    EXPECT_EQ(kit::readField(image, *f, record), allOnes(*f));
    // With a single record, record 1 is the one just written, so the comparison would prove
    // nothing.
    if (record > 1) {
        EXPECT_EQ(kit::readField(image, *f, 1), firstRecord) << "record 1 was touched";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KitListBinding, testing::Values(FieldKind::Bits, FieldKind::U8),
                         [](const testing::TestParamInfo<FieldKind>& p) {
                             return p.param == FieldKind::Bits ? std::string("Bits") : std::string("Byte");
                         });

TEST(KitThreeState, EachPairOfMaskBitsShowsAndStoresItsState)
{
    const FieldDef* f = firstField([](const FieldDef& d) { return d.kind == FieldKind::TriState; });
    ASSERT_NE(f, nullptr);
    const int record = f->count;
    // The two bits of one box sit at the same bit position in two areas: the record's own offset,
    // and offset2 plus the record's stride.
    const int selected = f->recordOffset(record);
    const int ticked = f->offset2 + (record - 1) * f->stride;
    const int bit = f->recordBit(record);
    auto box = std::unique_ptr<QCheckBox>(
        kit::threeStateCheck(nullptr, QString::fromLatin1(f->name), QString(), QRect(0, 0, 60, 18)));

    struct Case {
        bool selected, ticked;
        Qt::CheckState shown;
        bool packedSelected, packedTicked;
    };
    const Case cases[] = {
        {false, false, Qt::Unchecked, false, false},
        {true, false, Qt::PartiallyChecked, true, false},
        {true, true, Qt::Checked, true, true},
        // A ticked bit alone still shows ticked; packing then sets both bits.
        {false, true, Qt::Checked, true, true},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh image. Packing into another blank image shows exactly the
        // bits the box sets.
        DeviceImage image;
        image.setBit(selected, bit, c.selected);
        image.setBit(ticked, bit, c.ticked);
        kit::unpackThreeState(image, box.get(), record);
        EXPECT_EQ(box->checkState(), c.shown) << c.selected << c.ticked;
        DeviceImage packed;
        kit::packThreeState(packed, box.get(), record);
        EXPECT_EQ(packed.bit(selected, bit), c.packedSelected) << c.selected << c.ticked;
        EXPECT_EQ(packed.bit(ticked, bit), c.packedTicked) << c.selected << c.ticked;
    }
}

TEST(KitNames, TheLastByteIsTheTerminatorWhateverItHolds)
{
    const FieldDef* f = firstField([](const FieldDef& d) { return d.kind == FieldKind::Text && !d.items.isEmpty(); });
    ASSERT_NE(f, nullptr);
    const int record = f->count;
    const int offset = f->recordOffset(record);
    auto list = std::unique_ptr<QComboBox>(kit::catalogueNameList(nullptr, f->name, QRect(0, 0, 100, 20)));
    // One byte of the field is kept back for the terminator, so the edit accepts at most width - 1
    // characters.
    EXPECT_EQ(list->lineEdit()->maxLength(), f->width - 1);

    DeviceImage image;
    // Every byte, the last one included, holds a letter, so the test shows that unpacking stops
    // before the last byte.
    for (int i = 0; i < f->width; ++i)
        image.data()[offset + i] = 'A';
    kit::unpackName(image, list.get(), record);
    EXPECT_EQ(list->currentText(), QString(f->width - 1, QLatin1Char('A')));

    kit::packName(image, list.get(), record);
    // Packing writes 0 into the last byte even when the name has as many characters as fit.
    EXPECT_EQ(image.data()[offset + f->width - 1], 0);
    EXPECT_EQ(image.text(offset, f->width), QString(f->width - 1, QLatin1Char('A')));
}

} // namespace
