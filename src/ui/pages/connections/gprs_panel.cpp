/*
 * Builds the GPRS page: access point, user, password, two DNS addresses, the event-sources group
 * and a server-connection group of timing controls. One byte holds both strategy and period. A
 * value of 255 means always connected, 0 means on event, and any other value is the period in
 * 5-minute steps; unpack decodes it and pack encodes it. showStrategyEnabling greys the controls
 * that do not apply to the chosen strategy. Button41 packs the page into the target image, applies
 * RestoreGprsTimingDefaults, then unpacks it, so edits not yet stored are kept. The wait time is
 * written into three copies but read from the first.
 */
#include "ui/pages/connections/gprs_panel.h"

#include "image/configuration.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/masks.h"
#include "ui/pages/page_host.h"

#include <QCoreApplication>

namespace zel {

using namespace connections;

namespace {

// Page number passed to prepare, and to pack and unpack from Button41.
constexpr int kGprsPage = 10;
constexpr int kRowLabelWidth = 560;
constexpr int kRowEditX = 576;

// Strategy items and the byte 2934 values that select them.
constexpr int kAlwaysConnected = 0;
// Indexes of ComboBoxGPRSConnectionStrategy items, in the order they are added.
constexpr int kPeriodic = 1;
constexpr int kOnEvent = 2;
// Reserved byte values. stepsOf returns only 1-252, so a periodic value never collides with these.
constexpr std::uint8_t kAlwaysConnectedByte = 255;
constexpr std::uint8_t kOnEventByte = 0;
// Period and block time are kept in steps of 5 minutes, 1 to 252.
constexpr int kMaxSteps = 252;
constexpr int kMinutesPerStep = 5;
// Index selected in the duration list when "always connected" is chosen.
constexpr int kAlwaysConnectedDuration = 30;

const char* const kMinuteSuffix = QT_TRANSLATE_NOOP("GprsPanel", " Мин.");

// Letter G, 8 input boxes per row, 62-pixel columns, and two rows of extra boxes with their
// widths.
SourceLayout gprsLayout()
{
    return {'G',
            8,
            62,
            {{{"CheckBoxMaskGArm", QT_TRANSLATE_NOOP("EventSources", "ОХРАНА"), 78},
              {"CheckBoxMaskGDisarm", QT_TRANSLATE_NOOP("EventSources", "НАБЛЮДЕНИЕ"), 114},
              {"CheckBoxMaskGRestrictedArm", QT_TRANSLATE_NOOP("EventSources", "ЗАЩИТА"), 80},
              {"CheckBoxMaskGProfile", QT_TRANSLATE_NOOP("EventSources", "Профиль"), 84}},
             {{"CheckBoxMaskGPwrBlcTermo", QT_TRANSLATE_NOOP("EventSources", "Системные события"), 148},
              {"CheckBoxMaskGTest", QT_TRANSLATE_NOOP("EventSources", "Тестовое / инфо. сообщения"), 196}}}};
}

// Period and block time as stored: 1 to 252 steps of 5 minutes.
std::uint8_t stepsOf(int minutes)
{
    // Integer division truncates. Example: 7 minutes gives 1 step, 0-4 minutes gives 0 and is
    // raised to 1, 1260 gives 252, and 1265 or more gives 253+ and is capped at 252.
    const int steps = minutes / kMinutesPerStep;
    if (steps >= kMaxSteps + 1)
        return kMaxSteps;
    if (steps == 0)
        return 1;
    return static_cast<std::uint8_t>(steps);
}

// What the exit of a minute edit shows: out-of-range values move to the nearest bound.
void limitMinutes(QLineEdit* edit)
{
    // Uses the same thresholds as stepsOf, but in-range values are left as typed. Example: 12
    // stays 12 even though it is stored as 2 steps. 1300 becomes 1260 and 3 becomes 5.
    const int steps = kit::minutesOf(edit) / kMinutesPerStep;
    if (steps >= kMaxSteps + 1)
        kit::showMinutes(edit, kMaxSteps * kMinutesPerStep);
    else if (steps == 0)
        kit::showMinutes(edit, kMinutesPerStep);
}

// No current item gives a field of all ones (bits 4 gives 15). Otherwise the index itself is
// returned, without adding 1.
int itemOrAllOnes(const QComboBox* box, int bits) { return box->currentIndex() < 0 ? (1 << bits) - 1 : box->currentIndex(); }

} // namespace

// prepare makes the two extra boxes visible and fits the group. The lines that follow then hide
// inputs 5-16 and those two boxes again. sources.inputs must hold 16 boxes, and find must return
// both names from gprsLayout.
GprsSharedPanel::GprsSharedPanel(PageHost* host, QWidget* parent)
    : SectionPanel(QStringLiteral("PanelGPRSSharedPAr"), QString(), parent), host_(host)
{
    kit::label(this, "LabelAPN", QCoreApplication::translate("GprsPanel", "Точка доступа (APN)"), QRect(8, 11, 136, 16));
    EditAPN = kit::edit(this, "EditAPN", QRect(148, 8, 220, 21), 32);
    kit::label(this, "LabelGPRSUserName", QCoreApplication::translate("GprsPanel", "Имя пользователя"), QRect(8, 37, 136, 16));
    EditGPRSUserName = kit::edit(this, "EditGPRSUserName", QRect(148, 34, 150, 21), 16);
    kit::label(this, "LabelGPRSPassword", QCoreApplication::translate("GprsPanel", "Пароль"), QRect(8, 63, 136, 16));
    EditGPRSPassword = kit::edit(this, "EditGPRSPassword", QRect(148, 60, 150, 21), 16);
    kit::label(this, "LabelDNS1", QCoreApplication::translate("GprsPanel", "Первичный DNS сервер"), QRect(400, 11, 150, 16));
    MaskEditDNS1 = kit::maskEdit(this, "MaskEditDNS1", kit::kAddressMask, QRect(560, 8, 120, 21));
    kit::label(this, "LabelDNS2", QCoreApplication::translate("GprsPanel", "Вторичный DNS сервер"), QRect(400, 37, 150, 16));
    MaskEditDNS2 = kit::maskEdit(this, "MaskEditDNS2", kit::kAddressMask, QRect(560, 34, 120, 21));

    // The group's height here is replaced when fitSourceGroup runs in prepare.
    sources = buildSourceGroup(this, "GroupBoxGPRSEvents", 8, 88, 692, gprsLayout());

    GroupBoxGPRSConnection =
        kit::group(this, "GroupBoxGPRSConnection", QCoreApplication::translate("GprsPanel", " Подключение к серверу "), QRect(8, 200, 692, 212));
    QGroupBox* g = GroupBoxGPRSConnection;
    ComboBoxGPRSConnectionStrategy = kit::list(g, "ComboBoxGPRSConnectionStrategy",
                                               {QCoreApplication::translate("GprsPanel", "Всегда подключен к серверу"),
                                                QCoreApplication::translate("GprsPanel", "Подключаться периодически или по событию"),
                                                QCoreApplication::translate("GprsPanel", "Подключаться по событию")},
                                               QRect(8, 20, 330, 21), kit::kWidePopup);
    Button41 = kit::button(g, "Button41", QCoreApplication::translate("GprsPanel", "Значения по умолчанию"), QRect(400, 18, 170, 25));
    Label147 =
        kit::label(g, "Label147", QCoreApplication::translate("GprsPanel", "Период подключения к серверу, [5:1260] Мин."), QRect(8, 53, kRowLabelWidth, 16));
    // Shows minutes; pack stores them as 5-minute steps.
    MaskEditConnectingPeriod_x5m =
        kit::maskEdit(g, "MaskEditConnectingPeriod_x5m", kit::minutesMask(), QRect(kRowEditX, 50, 90, 21));
    Label146 = kit::label(g, "Label146", QCoreApplication::translate("GprsPanel", "Длительность соединения, [0:30] Мин."), QRect(8, 79, kRowLabelWidth, 16));
    ComboBoxOnlineTime_min = kit::list(g, "ComboBoxOnlineTime_min", {}, QRect(kRowEditX, 76, 90, 21), kit::kWidePopup);
    kit::label(g, "LabelPingPeriod", QCoreApplication::translate("GprsPanel", "Период PINGа, [1:30] Мин."), QRect(8, 105, kRowLabelWidth, 16));
    ComboBoxPingPeriod_min = kit::list(g, "ComboBoxPingPeriod_min", {}, QRect(kRowEditX, 102, 90, 21), kit::kWidePopup);
    kit::label(g, "LabelConnectingTryNum", QCoreApplication::translate("GprsPanel", "Количество попыток подключения"), QRect(8, 131, kRowLabelWidth, 16));
    ComboBoxConnectingTryNum =
        kit::catalogueList(g, "ComboBoxConnectingTryNum", QRect(kRowEditX, 128, 90, 21), kit::kWidePopup);
    kit::label(g, "LabelBlockTime", QCoreApplication::translate("GprsPanel", "При недоступности сервера, прекратить попытки подключения на время, [5:1260] Мин."),
               QRect(8, 157, kRowLabelWidth, 16));
    MaskEditBlockTimeAtConnFault_min =
        kit::maskEdit(g, "MaskEditBlockTimeAtConnFault_min", kit::minutesMask(), QRect(kRowEditX, 154, 90, 21));
    kit::label(g, "LabelGPRSTranspWaitTime", QCoreApplication::translate("GprsPanel", "Снять данные с передачи, если не переданны за"),
               QRect(8, 183, kRowLabelWidth, 16));
    ComboBoxGPRSTranspWaitTime =
        kit::list(g, "ComboBoxGPRSTranspWaitTime", {}, QRect(kRowEditX, 180, 90, 21), kit::kWidePopup);

    // activated fires only on user choice, so setCurrentIndex during unpack does not run the
    // change handler.
    connect(ComboBoxGPRSConnectionStrategy, &QComboBox::activated, this,
            &GprsSharedPanel::ComboBoxGPRSConnectionStrategyChange);
    connect(MaskEditConnectingPeriod_x5m, &QLineEdit::editingFinished, this,
            &GprsSharedPanel::MaskEditConnectingPeriod_x5mExit);
    connect(MaskEditBlockTimeAtConnFault_min, &QLineEdit::editingFinished, this,
            &GprsSharedPanel::MaskEditBlockTimeAtConnFault_minExit);
    connect(Button41, &QPushButton::clicked, this, &GprsSharedPanel::Button41Click);
    // Also fills the ping and duration lists, so they have items before the first unpack.
    prepare(kGprsPage);
    // Until the page is first entered only the design's boxes are shown.
    for (int i = 4; i < 16; ++i)
        sources.inputs[i]->setVisible(false);
    sources.find("CheckBoxMaskGRestrictedArm")->setVisible(false);
    sources.find("CheckBoxMaskGProfile")->setVisible(false);
}

// The wait-time list is filled only here.
void GprsSharedPanel::setUpOnce()
{
    kit::refillList(ComboBoxGPRSTranspWaitTime, kit::numberedItems(1, 16, QCoreApplication::translate("GprsPanel", kMinuteSuffix)));
}

// page is ignored. The ping list gets one item per minute from 1 and the duration list one per
// minute from 0, each with the minute suffix.
void GprsSharedPanel::prepare(int page)
{
    Q_UNUSED(page);
    sources.find("CheckBoxMaskGRestrictedArm")->setVisible(true);
    sources.find("CheckBoxMaskGProfile")->setVisible(true);
    fitSourceGroup(sources);
    kit::refillList(ComboBoxPingPeriod_min, kit::numberedItems(1, 30, QCoreApplication::translate("GprsPanel", kMinuteSuffix)));
    kit::refillList(ComboBoxOnlineTime_min, kit::numberedItems(0, 30, QCoreApplication::translate("GprsPanel", kMinuteSuffix)));
}

void GprsSharedPanel::showStrategyEnabling()
{
    // With no item (-1) the period is greyed and the duration stays enabled.
    const int t = ComboBoxGPRSConnectionStrategy->currentIndex();
    const bool periodic = t == kPeriodic;
    Label147->setEnabled(periodic);
    MaskEditConnectingPeriod_x5m->setEnabled(periodic);
    // The period shares its byte with the strategy: it shows a value only when periodic.
    if (!periodic)
        kit::showMinutes(MaskEditConnectingPeriod_x5m, kMinutesPerStep);
    const bool duration = t != kAlwaysConnected;
    Label146->setEnabled(duration);
    ComboBoxOnlineTime_min->setEnabled(duration);
}

void GprsSharedPanel::ComboBoxGPRSConnectionStrategyChange()
{
    // Enabling is updated first. A periodic choice then clamps the shown period, and "always
    // connected" selects the duration index.
    showStrategyEnabling();
    if (ComboBoxGPRSConnectionStrategy->currentIndex() == kPeriodic)
        limitMinutes(MaskEditConnectingPeriod_x5m);
    // Choosing "always connected" gives the connection its longest duration; the list
    // shows it, greyed, so what is stored is what the page shows.
    if (ComboBoxGPRSConnectionStrategy->currentIndex() == kAlwaysConnected)
        kit::showListIndex(ComboBoxOnlineTime_min, kAlwaysConnectedDuration);
}

void GprsSharedPanel::MaskEditConnectingPeriod_x5mExit() { limitMinutes(MaskEditConnectingPeriod_x5m); }

void GprsSharedPanel::MaskEditBlockTimeAtConnFault_minExit() { limitMinutes(MaskEditBlockTimeAtConnFault_min); }

// An attached image wins over the host's image; with neither, Button41 does nothing.
DeviceImage* GprsSharedPanel::targetImage()
{
    if (attachedImage_)
        return attachedImage_;
    if (host_)
        return &host_->image();
    return nullptr;
}

void GprsSharedPanel::Button41Click()
{
    DeviceImage* image = targetImage();
    if (!image)
        return;
    // Packing first keeps the user's unsaved edits in the image, so the restore changes only what
    // it sets. Unpacking afterwards shows the result.
    pack(*image, kGprsPage);
    RestoreGprsTimingDefaults(*image);
    unpack(*image, kGprsPage);
}

void GprsSharedPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    for (QLineEdit* e : {EditAPN, EditGPRSUserName, EditGPRSPassword}) {
        const FieldDef& f = kit::fieldOf(e->objectName());
        e->setText(image.text(f.offset, f.width));
    }
    for (QLineEdit* e : {MaskEditDNS1, MaskEditDNS2})
        e->setText(kit::addressToMaskedText(image.u32(kit::fieldOf(e->objectName()).offset)));

    // Example: byte 12 selects periodic and shows 60 minutes. Byte 255 shows 1275 and byte 0 shows
    // 0; in both cases showStrategyEnabling replaces the shown value with 5 because the strategy
    // is not periodic.
    const int strategyOffset = kit::fieldOf("ComboBoxGPRSConnectionStrategy").offset;
    const std::uint8_t strategy = image.byte(strategyOffset);
    ComboBoxGPRSConnectionStrategy->setCurrentIndex(
        strategy == kOnEventByte ? kOnEvent : strategy == kAlwaysConnectedByte ? kAlwaysConnected : kPeriodic);
    kit::showMinutes(MaskEditConnectingPeriod_x5m, strategy * kMinutesPerStep);

    const FieldDef& tries = kit::fieldOf("ComboBoxConnectingTryNum");
    // Stored as item + 1; a stored 0 also selects the first item.
    const int triesBits = static_cast<int>(image.bits(tries.offset, tries.bitLow, tries.bitCount));
    ComboBoxConnectingTryNum->setCurrentIndex(triesBits == 0 ? 0 : triesBits - 1);
    const FieldDef& ping = kit::fieldOf("ComboBoxPingPeriod_min");
    // Stored as item + 1. A value past the list's end selects no item, and pack then writes all
    // ones.
    const int pingBits = static_cast<int>(image.bits(ping.offset, ping.bitLow, ping.bitCount));
    const int pingItem = pingBits == 0 ? 0 : pingBits - 1;
    ComboBoxPingPeriod_min->setCurrentIndex(pingItem < ComboBoxPingPeriod_min->count() ? pingItem : -1);
    kit::showMinutes(MaskEditBlockTimeAtConnFault_min,
                     image.byte(kit::fieldOf("MaskEditBlockTimeAtConnFault_min").offset) * kMinutesPerStep);
    // Stored directly as the item index; pack writes it back with itemOrAllOnes.
    kit::unpackList(image, ComboBoxOnlineTime_min);

    // Only the enabled states follow the strategy here: the controls show what is stored.
    showStrategyEnabling();
    // One setting stored with every server; server 1's copy is the one shown.
    kit::unpackList(image, ComboBoxGPRSTranspWaitTime);
    // Uses the default record 1.
    unpackSources(image, sources);
}

void GprsSharedPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    for (QLineEdit* e : {EditAPN, EditGPRSUserName, EditGPRSPassword}) {
        const FieldDef& f = kit::fieldOf(e->objectName());
        // Stored with text(), unlike the DNS edits, which use displayText().
        image.setText(f.offset, f.width, e->text());
    }
    for (QLineEdit* e : {MaskEditDNS1, MaskEditDNS2})
        image.setU32(kit::fieldOf(e->objectName()).offset, kit::addressFromMaskedText(e->displayText()));

    const FieldDef& ping = kit::fieldOf("ComboBoxPingPeriod_min");
    const FieldDef& duration = kit::fieldOf("ComboBoxOnlineTime_min");
    const int strategyOffset = kit::fieldOf("ComboBoxGPRSConnectionStrategy").offset;
    // No ping item (a stored period the list does not offer) keeps all ones.
    const int pingValue =
        ComboBoxPingPeriod_min->currentIndex() < 0 ? (1 << ping.bitCount) - 1 : ComboBoxPingPeriod_min->currentIndex() + 1;
    // Written as item + 1, matching the unpack above.
    image.setBits(ping.offset, ping.bitLow, ping.bitCount, static_cast<std::uint32_t>(pingValue));
    // The default case covers both the periodic item and no item (-1); both store the period.
    // Example: 60 minutes stores 12.
    switch (ComboBoxGPRSConnectionStrategy->currentIndex()) {
    case kAlwaysConnected:
        image.setByte(strategyOffset, kAlwaysConnectedByte);
        break;
    case kOnEvent:
        image.setByte(strategyOffset, kOnEventByte);
        break;
    default:
        image.setByte(strategyOffset, stepsOf(kit::minutesOf(MaskEditConnectingPeriod_x5m)));
        break;
    }
    // The item index is stored directly; with no item, all ones in the field's width.
    image.setBits(duration.offset, duration.bitLow, duration.bitCount,
                  static_cast<std::uint32_t>(itemOrAllOnes(ComboBoxOnlineTime_min, duration.bitCount)));
    const FieldDef& tries = kit::fieldOf("ComboBoxConnectingTryNum");
    // No item stores 1, the same as the first item.
    image.setBits(tries.offset, tries.bitLow, tries.bitCount,
                  static_cast<std::uint32_t>(std::max(0, ComboBoxConnectingTryNum->currentIndex()) + 1));
    // Clamped to 1-252 steps by stepsOf, whatever the edit shows.
    image.setByte(kit::fieldOf("MaskEditBlockTimeAtConnFault_min").offset,
                  stepsOf(kit::minutesOf(MaskEditBlockTimeAtConnFault_min)));

    // Uses the default record 1.
    packSources(image, sources);

    // All ones is computed for 4 bits whatever each copy's width. Each copy gets the same value.
    const int wait = itemOrAllOnes(ComboBoxGPRSTranspWaitTime, 4);
    for (const char* copy :
         {"ComboBoxGPRSTranspWaitTime", "ComboBoxGPRSTranspWaitTimeCopy2", "ComboBoxGPRSTranspWaitTimeCopy3"}) {
        const FieldDef& f = kit::fieldOf(QString::fromLatin1(copy));
        image.setBits(f.offset, f.bitLow, f.bitCount, static_cast<std::uint32_t>(wait));
    }
}

} // namespace zel
