// What the search lists: a page whose name matches once, then the fields that say the
// words themselves, their values, their keys; rows a person can tell apart.
#include "image/field_meaning.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zel;

namespace {

class SearchRanking : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        StartOptions o;
        o.startTimer = false;
        window = std::make_unique<TForm1>(o);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previous);
    }

    QStringList shownRows(const QString& text)
    {
        QLineEdit* field = window->searchField();
        field->clear();
        field->insert(text);
        auto* list = window->findChild<QListWidget*>("SearchResults");
        QStringList rows;
        for (int i = 0; list && i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TForm1> window;
};

} // namespace

TEST_F(SearchRanking, APageComesOnceThenTheFieldsThatSayTheWords)
{
    const QString query = QStringLiteral("температура");
    const auto hits = window->searchFields(query);
    ASSERT_FALSE(hits.empty());
    // The page whose name holds the word is one row, first, and its other fields are not listed for it.
    EXPECT_EQ(hits.front().entry, nullptr);
    EXPECT_TRUE(window->pageCaption(hits.front().page).contains(query, Qt::CaseInsensitive));
    int pages = 0;
    for (const auto& h : hits)
        if (!h.entry)
            ++pages;
    EXPECT_EQ(pages, 1);
    // The fields the page's name alone would have brought are not listed: what is
    // listed says the word itself (in its caption, the label beside it, its value or
    // key) or sits in a group titled with it.
    EXPECT_LT(hits.size(), 40u);
    // Every row reads differently, and the caption is not cut off for the page's sake.
    const QStringList rows = shownRows(query);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), rows.size()) << rows.join(" | ").toStdString();
    for (const QString& row : rows.mid(1))
        EXPECT_TRUE(row.contains(query, Qt::CaseInsensitive) || row.contains(QStringLiteral(" — "))) << row.toStdString();
}

TEST_F(SearchRanking, OwnCaptionComesBeforeTheKey)
{
    // "APN" is the caption of the access point field and part of other fields' keys.
    const auto hits = window->searchFields(QStringLiteral("APN"));
    ASSERT_FALSE(hits.empty());
    ASSERT_NE(hits.front().entry, nullptr);
    EXPECT_TRUE(hits.front().entry->caption.contains(QStringLiteral("APN"), Qt::CaseInsensitive)
                || hits.front().entry->key == QStringLiteral("EditAPN"))
        << hits.front().entry->key.toStdString();
    bool keyOnlySeen = false;
    for (const auto& h : hits) {
        if (!h.entry)
            continue;
        const bool caption = h.entry->caption.contains(QStringLiteral("APN"), Qt::CaseInsensitive);
        const bool keyOnly = !caption && h.entry->key.contains(QStringLiteral("APN"), Qt::CaseInsensitive)
                             && !fieldText(window->image(), *h.entry).contains(QStringLiteral("APN"), Qt::CaseInsensitive);
        if (keyOnly) {
            keyOnlySeen = true;
        } else if (caption) {
            EXPECT_FALSE(keyOnlySeen) << h.entry->key.toStdString();
        }
    }
}
