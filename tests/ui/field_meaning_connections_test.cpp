// The text edits of pages 1 to 13 against the field-meaning layer, character by
// character: random images almost never hold a short text followed by NULs, so the
// masks and trims of the edits are tried here with every Windows-1251 character, alone
// and after a digit. For each, the layer must give a text exactly when the page keeps
// the stored bytes, and then the text the edit holds.

#include "field_meaning_controls.h"
#include "image/configuration.h"
#include "image/field_meaning.h"
#include "page_harness.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <cctype>

namespace zel::test {
namespace {

struct TextEditCase {
    const char* key;
    bool domainServer = false; // server address with type 1 (domain name)
};

class ConnectionTextEdits : public ::testing::TestWithParam<TextEditCase> {};

TEST_P(ConnectionTextEdits, LayerKeepsExactlyWhatTheEditKeeps)
{
    const FieldEntry* e = findFieldEntry(QString::fromLatin1(GetParam().key));
    ASSERT_NE(e, nullptr);
    const FieldDef& f = *e->field;
    DeviceImage base;
    BuildDefaultImage(base);
    if (GetParam().domainServer)
        base.setBits(requireField("ComboBoxDestType").recordOffset(e->record), 0, 1, 1);

    // Every character alone and after a digit, and the longest text the field holds.
    QList<QByteArray> texts{QByteArray(f.width - 1, '1')};
    for (int b = 1; b < 256; ++b)
        texts << QByteArray(1, char(b)) << QByteArray("1") + char(b);

    PageUnderTest ui(e->page);
    QStringList failures;
    {
        for (const QByteArray& stored : texts) {
            DeviceImage image = base;
            image.setSlice(f.recordOffset(e->record), stored + QByteArray(f.width - stored.size(), '\0'));
            ui.enter(image);
            auto* edit = ui.panel->findChild<QLineEdit*>(QLatin1String(f.name));
            ASSERT_NE(edit, nullptr);
            const QString shown = edit->text();
            const QString where = QStringLiteral("bytes %1: ").arg(QString::fromLatin1(stored.toHex()));
            // A visit keeps every byte, also those the edit cannot show.
            DeviceImage visited = image;
            ui.leave(visited);
            if (!(visited == image))
                failures << where + QStringLiteral("a visit rewrites the image");
            // The user typing the text the edit shows stores what the edit keeps of
            // them; the layer gives its text exactly when that is every byte.
            ui.enter(image);
            edit->setText(shown);
            emit edit->textEdited(shown);
            DeviceImage packed = image;
            ui.leave(packed);
            const bool kept = packed.slice(f.recordOffset(e->record), f.width)
                              == image.slice(f.recordOffset(e->record), f.width);
            const QString layer = fieldText(image, *e);
            if (isRawFieldText(layer) == kept)
                failures << where + QStringLiteral("layer \"%1\" but the page %2 them")
                                        .arg(layer, kept ? "keeps" : "rewrites");
            else if (kept && layer != shown)
                failures << where + QStringLiteral("layer \"%1\", edit \"%2\"").arg(layer, shown);
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " problems:\n"
                                    << failures.mid(0, 30).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Edits, ConnectionTextEdits,
                         ::testing::Values(TextEditCase{"MaskEditPIN"}, TextEditCase{"MaskEditDTMFPass"},
                                           TextEditCase{"MaskEditPassword"}, TextEditCase{"MaskEditSysPassword"},
                                           TextEditCase{"MaskEditSMSCA"}, TextEditCase{"MaskEditBalansReqCMD"},
                                           TextEditCase{"MaskEditBalansIdWord"}, TextEditCase{"MaskEditPhone[4]"},
                                           TextEditCase{"EditAPN"}, TextEditCase{"EditGPRSUserName"},
                                           TextEditCase{"EditGPRSPassword"},
                                           TextEditCase{"MaskEditServerIPAddr[2]", true}),
                         [](const ::testing::TestParamInfo<TextEditCase>& info) {
                             std::string name;
                             for (const char* c = info.param.key; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
} // namespace zel::test
