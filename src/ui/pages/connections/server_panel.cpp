/*
 * One panel serves tree pages 11 to 13, each mapped to server record 1 to 3; unpack and pack do
 * nothing for any other page. The same record offset holds either a 32-bit IPv4 address or a text
 * of the field's width, chosen by the address type list, and the address edit is switched between
 * a mask and free text to match. Loading a record sets the list first, then calls
 * ComboBoxDestTypeChange to set the edit's mode, and only then fills the text, because that
 * handler replaces the edit's content.
 */
#include "ui/pages/connections/server_panel.h"

#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/masks.h"

#include <QCoreApplication>

namespace zel {

namespace {
// Index 0 of the address type list is the IPv4 type.
constexpr int kIpAddressType = 0;
const QString kEmptyAddress = QStringLiteral("000.000.000.000");
} // namespace

ServerPanel::ServerPanel(QWidget* parent) : SectionPanel(QStringLiteral("PanelServersPar"), QString(), parent)
{
    Label140 = kit::label(this, "Label140", QCoreApplication::translate("ServerPanel", "Сервер"), QRect(8, 4, 690, 24));
    kit::setTitleFont(Label140);

    CheckBoxServerEn = kit::check(this, "CheckBoxServerEn", QCoreApplication::translate("ServerPanel", "Разрешен"), QRect(8, 36, 200, 20));
    kit::label(this, "LabelDestType", QCoreApplication::translate("ServerPanel", "Тип адреса"), QRect(8, 67, 100, 16));
    ComboBoxDestType = kit::catalogueList(this, "ComboBoxDestType", QRect(112, 64, 240, 21), kit::kWidePopup);
    kit::label(this, "LabelServerIPAddr", QCoreApplication::translate("ServerPanel", "Адрес сервера"), QRect(8, 93, 100, 16));
    MaskEditServerIPAddr = kit::maskEdit(this, "MaskEditServerIPAddr", kit::kAddressMask, QRect(112, 90, 260, 21));
    kit::label(this, "LabelServerPort", QCoreApplication::translate("ServerPanel", "Порт"), QRect(8, 119, 100, 16));
    // Five digit positions with a blank placeholder; the blanks shown are skipped by leadingNumber
    // when packing.
    MaskEditServerPort = kit::maskEdit(this, "MaskEditServerPort", QStringLiteral("00000; "), QRect(112, 116, 60, 21));

    // activated fires only on a user choice, not on the setCurrentIndex of unpacking, so loading a
    // record does not run the handler by itself.
    connect(ComboBoxDestType, &QComboBox::activated, this, &ServerPanel::ComboBoxDestTypeChange);
}

// Either switch drops what the edit held: IPv4 gets a zero address, a domain name starts empty.
void ServerPanel::ComboBoxDestTypeChange()
{
    if (ComboBoxDestType->currentIndex() == kIpAddressType) {
        MaskEditServerIPAddr->setInputMask(kit::kAddressMask);
        MaskEditServerIPAddr->setText(kEmptyAddress);
    } else {
        MaskEditServerIPAddr->setInputMask(QString());
        // What the record can hold; a longer name would be cut without notice.
        MaskEditServerIPAddr->setMaxLength(kMaxDomainLength);
        MaskEditServerIPAddr->clear();
    }
}

// Page 12, for example, gives server 2 and the title "Сервер 2".
void ServerPanel::unpackControls(const DeviceImage& image, int page)
{
    const int s = recordOfPage(page);
    if (s < 1 || s > 3)
        return;
    Label140->setText(QCoreApplication::translate("ServerPanel", "Сервер ") + QString::number(s));
    kit::unpackFlag(image, CheckBoxServerEn, s);
    kit::unpackList(image, ComboBoxDestType, s);
    // Must run before the address is filled, since it resets the mask and the text.
    ComboBoxDestTypeChange();
    const FieldDef& addr = kit::fieldOf("MaskEditServerIPAddr");
    const int off = addr.recordOffset(s);
    // The list's index, set just above from the image, decides how the shared offset is read.
    if (ComboBoxDestType->currentIndex() == kIpAddressType)
        MaskEditServerIPAddr->setText(kit::addressToMaskedText(image.u32(off)));
    else
        MaskEditServerIPAddr->setText(image.text(off, addr.width));
    MaskEditServerPort->setText(QString::number(image.u16(kit::fieldOf("MaskEditServerPort").recordOffset(s))));
}

void ServerPanel::packControls(DeviceImage& image, int page)
{
    const int s = recordOfPage(page);
    if (s < 1 || s > 3)
        return;
    kit::packFlag(image, CheckBoxServerEn, s);
    kit::packList(image, ComboBoxDestType, s);
    const FieldDef& addr = kit::fieldOf("MaskEditServerIPAddr");
    const int off = addr.recordOffset(s);
    if (ComboBoxDestType->currentIndex() == kIpAddressType)
        // Bytes 4-33 keep what a domain name left there.
        image.setU32(off, kit::addressFromMaskedText(MaskEditServerIPAddr->displayText()));
    else
        image.setText(off, addr.width, MaskEditServerIPAddr->text());
    // Blank gives 0; "70000" is clamped to 65535 so the cast to 16 bits cannot wrap.
    long long port = kit::leadingNumber(MaskEditServerPort->displayText());
    if (port > 65535)
        port = 65535;
    image.setU16(kit::fieldOf("MaskEditServerPort").recordOffset(s), static_cast<std::uint16_t>(port));
}

} // namespace zel
