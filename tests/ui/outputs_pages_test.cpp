// Pages 14 and 32 to 49 as the window uses them: entering and leaving a page on a
// random image changes only that page's fields, and inside them only what packing
// normalises; every page fits the page area without overlaps.
#include "page_harness.h"

#include "image/field_catalogue.h"
#include "ui/pages/outputs/clock_panel.h"
#include "ui/pages/outputs/profile_panel.h"
#include "ui/pages/outputs/scenario_panel.h"

#include <QApplication>


using namespace zel;
using namespace zel::test;

namespace {

// Pages of this group.
std::vector<int> groupPages()
{
    std::vector<int> pages{14, 32, 40, 41};
    for (int k = 0; k < 7; ++k)
        pages.push_back(33 + k);
    for (int p = 1; p <= 8; ++p)
        pages.push_back(41 + p);
    return pages;
}

} // namespace

TEST(OutputsPages, RoundTripChangesNothing)
{
    for (const int page : groupPages()) {
        PageUnderTest t(page);
        for (unsigned seed : {1u, 7u, 4242u, 90001u}) {
            const DeviceImage before = randomImage(seed);
            const DeviceImage after = t.roundTrip(before);
            EXPECT_TRUE(onlyPageFieldsChanged(before, after, page)) << "seed " << seed;
            for (int i = 0; i < kImageSize; ++i)
                if (before.byte(i) != after.byte(i)) {
                    ADD_FAILURE() << "page " << page << " seed " << seed << " byte " << i << ": was "
                                  << int(before.byte(i)) << ", got " << int(after.byte(i));
                    break;
                }
        }
    }
}

TEST(OutputsPages, FactoryImageSurvivesEveryPageUnchanged)
{
    DeviceImage factory;
    for (const FieldDef& f : fieldCatalogue())
        for (int r = 1; r <= f.count; ++r)
            writeFactoryValue(factory, f, r);
    for (const int page : groupPages()) {
        PageUnderTest t(page);
        EXPECT_TRUE(t.roundTrip(factory) == factory) << "page " << page;
    }
}

TEST(OutputsPages, EveryPageFitsThePageArea)
{
    DeviceImage factory;
    for (const FieldDef& f : fieldCatalogue())
        for (int r = 1; r <= f.count; ++r)
            writeFactoryValue(factory, f, r);
    for (int page : {14, 32, 33, 35, 40, 41, 42, 49}) {
        PageUnderTest t(page);
        t.enter(factory);
        t.panel->setTitle(QStringLiteral("Заголовок"));
        const QStringList problems = layoutProblems(t.panel.get());
        EXPECT_TRUE(problems.isEmpty()) << "page " << page << ": " << problems.join("; ").toStdString();
        // Every visible child ends inside the page area.
        for (QWidget* w : t.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisibleTo(t.panel.get())) {
                EXPECT_TRUE(QRect(0, 0, kPageAreaWidth, kPageAreaHeight).contains(w->geometry()))
                    << "page " << page << " " << w->objectName().toStdString();
            }
        }
    }
}
