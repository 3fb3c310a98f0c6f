/*
 * Builds and drives the editor for one connection record, which tree pages 2 to 9 share. The
 * constructor creates every control at fixed coordinates and hides the items that only the entry
 * preparation reveals. setUpOnce fills the time lists, and prepare shows those hidden items,
 * retitles captions and resizes the voice, SMS and outer frames to fit. unpackControls and
 * packControls move the phone number, the lists, the flags and both event-source groups between a
 * DeviceImage and the controls, for the record chosen by recordOfPage. While the connection type
 * sits at list index kPbVoiceType, the voice sources act as exclusive groups: a click, or the
 * switch itself, clears every voice box whose tag differs from the kept one.
 */
#include "ui/pages/connections/connection_panel.h"

#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/masks.h"

#include <QCoreApplication>
#include <algorithm>

namespace zel {

using namespace connections;

namespace {

// These are only marked for extraction; the constructor and prepare translate them in the
// ConnectionPanel context at the moment they set titles, labels and items.
const char* const kVoiceCaption = QT_TRANSLATE_NOOP("ConnectionPanel", " Голосовое оповещение ");
const char* const kVoiceOrDataCaption = QT_TRANSLATE_NOOP("ConnectionPanel", " Голосовое оповещение или вызов типа DATA ");
const char* const kProtocolLabel = QT_TRANSLATE_NOOP("ConnectionPanel", "Протокол обмена");
const char* const kFirstOutputItem = QT_TRANSLATE_NOOP("ConnectionPanel", "Реле 1 и Реле 2");
// ComboBoxICToOUScnN is built from this many catalogue entries, and prepare trims back to this
// count before appending the entry at this index.
constexpr int kDesignScenarioItems = 17; // "нет реакции" .. "сценарий 14"
// Compared with ComboBoxConnectionType's current index, not its text, so reordering that list
// changes which type triggers the exclusive rule.
constexpr int kPbVoiceType = 2;          // "Голосовое PB"

// Order in which switching to "Голосовое PB" looks for the box whose group survives.
constexpr const char* kVoiceGroupOrder[] = {
    "CheckBoxMaskDInput1",  "CheckBoxMaskDInput2",  "CheckBoxMaskDInput4",  "CheckBoxMaskDInput3",
    "CheckBoxMaskDDisarm",  "CheckBoxMaskDPower",   "CheckBoxMaskDArm",     "CheckBoxMaskDTest",
    "CheckBoxMaskDInput5",  "CheckBoxMaskDInput6",  "CheckBoxMaskDInput7",  "CheckBoxMaskDInput8",
    "CheckBoxMaskCRestrictedArm", "CheckBoxMaskDArm2", "CheckBoxMaskDDisarm2", "CheckBoxMaskDArm3",
    "CheckBoxMaskDDisarm3", "CheckBoxMaskDArm4",    "CheckBoxMaskDDisarm4", "CheckBoxMaskDGPS",
    "CheckBoxMaskDInput9",  "CheckBoxMaskDInput10", "CheckBoxMaskDInput12", "CheckBoxMaskDInput11",
    "CheckBoxMaskDInput13", "CheckBoxMaskDInput14", "CheckBoxMaskDInput15", "CheckBoxMaskDInput16",
};

// Letter 'D', five inputs per row and 62-pixel input columns; the named rows are placed verbatim,
// and the width 0 given to GPS makes buildSourceGroup create that box hidden without advancing the
// column.
SourceLayout voiceLayout()
{
    return {'D',
            5,
            62,
            {{{"CheckBoxMaskDArm", QT_TRANSLATE_NOOP("EventSources", "ОХРАНА"), 78},
              {"CheckBoxMaskDDisarm", QT_TRANSLATE_NOOP("EventSources", "НАБЛЮДЕНИЕ"), 114},
              {"CheckBoxMaskCRestrictedArm", QT_TRANSLATE_NOOP("EventSources", "ЗАЩИТА"), 80}},
             {{"CheckBoxMaskDPower", QT_TRANSLATE_NOOP("EventSources", "Системные события"), 148}, {"CheckBoxMaskDGPS", "GPS", 0}},
             {{"CheckBoxMaskDTest", QT_TRANSLATE_NOOP("EventSources", "Тестовое / инфо. сообщения"), 196}}}};
}

// Same shape as the voice layout, but the second row adds a visible profile box 84 wide, and GPS
// sits hidden at the end of the third row.
SourceLayout smsLayout()
{
    return {'S',
            5,
            62,
            {{{"CheckBoxMaskSArm", QT_TRANSLATE_NOOP("EventSources", "ОХРАНА"), 78},
              {"CheckBoxMaskSDisarm", QT_TRANSLATE_NOOP("EventSources", "НАБЛЮДЕНИЕ"), 114},
              {"CheckBoxMaskSRestrictedArm", QT_TRANSLATE_NOOP("EventSources", "ЗАЩИТА"), 80}},
             {{"CheckBoxMaskSPower", QT_TRANSLATE_NOOP("EventSources", "Системные события"), 148}, {"CheckBoxMaskSProfile", QT_TRANSLATE_NOOP("EventSources", "Профиль"), 84}},
             {{"CheckBoxMaskSTest", QT_TRANSLATE_NOOP("EventSources", "Тестовое / инфо. сообщения"), 196}, {"CheckBoxMaskSGPS", "GPS", 0}}}};
}

} // namespace

// Object names matter here: voiceSourceTag, SourceBoxes::find and kit::fieldOf look controls up by
// them, so renaming one changes which group or field it maps to.
ConnectionPanel::ConnectionPanel(QWidget* parent)
    : SectionPanel(QStringLiteral("Panel5"), QStringLiteral("Label74"), parent)
{
    kit::label(this, "Label75", QCoreApplication::translate("ConnectionPanel", "Номер телефона"), QRect(8, 35, 104, 16));
    MaskEditPhone = kit::maskEdit(this, "MaskEditPhone", "#00000000000000; ", QRect(114, 32, 130, 21));
    kit::label(this, "LabelGroupNum", QCoreApplication::translate("ConnectionPanel", "Группа"), QRect(256, 35, 50, 16));
    ComboBoxGroupNum = kit::catalogueList(this, "ComboBoxGroupNum", QRect(308, 32, 56, 21), kit::kWidePopup);
    LabelConnType = kit::label(this, "Label161", QCoreApplication::translate("ConnectionPanel", "Тип соединения"), QRect(380, 35, 110, 16));
    ComboBoxConnectionType =
        kit::catalogueList(this, "ComboBoxConnectionType", QRect(494, 32, 150, 21), kit::kWidePopup);

    Label85 = kit::label(this, "Label85", QCoreApplication::translate("ConnectionPanel", "Приоритет оповещения"), QRect(8, 61, 150, 16));
    ComboBoxTransportPriority =
        kit::catalogueList(this, "ComboBoxTransportPriority", QRect(162, 58, 430, 21), kit::kWidePopup);

    kit::label(this, "Label32", QCoreApplication::translate("ConnectionPanel", "Входящий вызов"), QRect(8, 87, 150, 16));
    ComboBoxIncomungCallAction =
        kit::catalogueList(this, "ComboBoxIncomungCallAction", QRect(162, 84, 538, 21), kit::kWidePopup);

    GroupBoxInCallToOutsAction = kit::group(this, "GroupBoxInCallToOutsAction",
                                            QCoreApplication::translate("ConnectionPanel", " Действие на выход при входящем вызове "), QRect(8, 110, 474, 48));
    kit::label(GroupBoxInCallToOutsAction, "LabelICToOUOutN", QCoreApplication::translate("ConnectionPanel", "Выход"), QRect(8, 23, 44, 16));
    ComboBoxICToOUOutN =
        kit::catalogueList(GroupBoxInCallToOutsAction, "ComboBoxICToOUOutN", QRect(54, 20, 140, 21), kit::kWidePopup);
    kit::label(GroupBoxInCallToOutsAction, "LabelICToOUScnN", QCoreApplication::translate("ConnectionPanel", "Действие"), QRect(202, 23, 62, 16));
    // Only the first kDesignScenarioItems catalogue entries go in now; the entry at that index is
    // added by prepare.
    ComboBoxICToOUScnN = kit::list(GroupBoxInCallToOutsAction, "ComboBoxICToOUScnN",
                                   kit::catalogueItems("ComboBoxICToOUScnN").mid(0, kDesignScenarioItems),
                                   QRect(266, 20, 200, 21), kit::kWidePopup);
    CheckBoxThroughChannelEn =
        kit::check(this, "CheckBoxThroughChannelEn", QCoreApplication::translate("ConnectionPanel", "CSD вызов - сквозной канал"), QRect(490, 126, 210, 20));

    // Voice notification.
    // Voice and SMS notification side by side in one frame.
    GroupBoxConSharD = kit::group(this, "GroupBoxConSharD", QCoreApplication::translate("ConnectionPanel", " Оповещение "), QRect(4, 162, 700, 326));
    GroupBoxVoice = kit::group(GroupBoxConSharD, "GroupBoxVoice", QCoreApplication::translate("ConnectionPanel", kVoiceCaption), QRect(4, 18, 344, 300));
    CheckBoxCallEn = kit::check(GroupBoxVoice, "CheckBoxCallEn", QCoreApplication::translate("ConnectionPanel", "Разрешено"), QRect(8, 18, 120, 20));
    CheckBoxNotACK = kit::check(GroupBoxVoice, "CheckBoxNotACK", QCoreApplication::translate("ConnectionPanel", "Отбой вызова без соединения считать доставкой"),
                                QRect(8, 42, 328, 20));
    kit::label(GroupBoxVoice, "Label81", QCoreApplication::translate("ConnectionPanel", "Длительность соединения"), QRect(8, 71, 160, 16));
    // This list and both wait-time lists are created empty and receive their items in setUpOnce.
    ComboBoxOnLineTime = kit::list(GroupBoxVoice, "ComboBoxOnLineTime", {}, QRect(170, 68, 166, 21), kit::kWidePopup);
    kit::label(GroupBoxVoice, "Label77", QCoreApplication::translate("ConnectionPanel", "Снять с передачи через"), QRect(8, 97, 160, 16));
    ComboBoxDialTranspWaitTime =
        kit::list(GroupBoxVoice, "ComboBoxDialTranspWaitTime", {}, QRect(170, 94, 90, 21), kit::kWidePopup);
    // The source group starts at y=120 below the wait-time row, 332 wide inside the 344-wide voice
    // box; prepare later grows GroupBoxVoice to the group's bottom plus 8.
    voiceSources = buildSourceGroup(GroupBoxVoice, "GroupBoxConDial", 6, 120, 332, voiceLayout());

    // SMS notification.
    GroupBoxSMS = kit::group(GroupBoxConSharD, "GroupBoxSMS", " SMS ", QRect(352, 18, 344, 300));
    CheckBoxSMSEn = kit::check(GroupBoxSMS, "CheckBoxSMSEn", QCoreApplication::translate("ConnectionPanel", "Разрешено"), QRect(8, 18, 100, 20));
    CheckBoxDebugMode =
        kit::check(GroupBoxSMS, "CheckBoxDebugMode", QCoreApplication::translate("ConnectionPanel", "Проверять команды на ошибки"), QRect(112, 18, 224, 20));
    CheckBoxJointUse =
        kit::check(GroupBoxSMS, "CheckBoxJointUse", QCoreApplication::translate("ConnectionPanel", "Управление подчиненным контроллером"), QRect(8, 42, 328, 20));
    // No path in this file shows it again, since prepare does not list it, yet unpackControls and
    // packControls still move its flag.
    CheckBoxJointUse->setVisible(false);
    // Shares its row with the hidden CheckBoxJointUse; prepare replaces this caption with the
    // protocol label.
    LabelProtocolAlias = kit::label(GroupBoxSMS, "LabelProtocolAlias", QCoreApplication::translate("ConnectionPanel", "Язык сообщений"), QRect(8, 45, 160, 16));
    // Only the first two catalogue entries are taken, so the two appended protocols land at
    // indices 2 and 3.
    ComboBoxLang = kit::list(GroupBoxSMS, "ComboBoxLang", kit::catalogueItems("ComboBoxLang").mid(0, 2),
                             QRect(170, 42, 166, 21), kit::kWidePopup);
    // The window appends the protocols that the form's design does not list.
    ComboBoxLang->addItems({QStringLiteral("PatrolBeacon"), QStringLiteral("Orbilo")});
    kit::label(GroupBoxSMS, "Label67", QCoreApplication::translate("ConnectionPanel", "Пользователь указан как"), QRect(8, 71, 160, 16));
    ComboBoxUserId = kit::catalogueList(GroupBoxSMS, "ComboBoxUserId", QRect(170, 68, 166, 21), kit::kWidePopup);
    kit::label(GroupBoxSMS, "Label78", QCoreApplication::translate("ConnectionPanel", "Снять с передачи через"), QRect(8, 97, 160, 16));
    ComboBoxSMSTranspWaitTime =
        kit::list(GroupBoxSMS, "ComboBoxSMSTranspWaitTime", {}, QRect(170, 94, 90, 21), kit::kWidePopup);
    smsSources = buildSourceGroup(GroupBoxSMS, "GroupBoxConSMS", 6, 120, 332, smsLayout());

    // Shown by the entry preparation.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label85, ComboBoxTransportPriority, GroupBoxInCallToOutsAction, CheckBoxThroughChannelEn,
             voiceSources.find("CheckBoxMaskCRestrictedArm"), smsSources.find("CheckBoxMaskSRestrictedArm"),
             LabelConnType, ComboBoxConnectionType, smsSources.find("CheckBoxMaskSProfile")})
        w->setVisible(false);

    // activated fires only on a user choice, unlike setting the index in code.
    connect(ComboBoxIncomungCallAction, &QComboBox::activated, this,
            &ConnectionPanel::ComboBoxIncomungCallActionChange);
    // The transport priority list is wired to the same slot, which refreshes the incoming-call
    // list's tooltip, not its own.
    connect(ComboBoxTransportPriority, &QComboBox::activated, this,
            &ConnectionPanel::ComboBoxIncomungCallActionChange);
    connect(ComboBoxConnectionType, &QComboBox::activated, this, &ConnectionPanel::ComboBoxConnectionTypeChange);
    // Every input box and every other voice source except GPS reports clicks to the exclusive
    // rule, including the hidden mode 2-4 boxes.
    for (QCheckBox* box : voiceSources.inputs)
        connect(box, &QCheckBox::clicked, this, [this, box] { voiceSourceClicked(box); });
    for (QCheckBox* box : voiceSources.others)
        if (box->objectName() != QLatin1String("CheckBoxMaskDGPS"))
            connect(box, &QCheckBox::clicked, this, [this, box] { voiceSourceClicked(box); });
}

// Both wait-time lists get the same minute items; the online-time list gets two text entries
// first, so its numbered seconds start at index 2.
void ConnectionPanel::setUpOnce()
{
    const QStringList minutes = kit::numberedItems(1, 16, QStringLiteral(" Min."));
    for (QComboBox* c : {ComboBoxDialTranspWaitTime, ComboBoxSMSTranspWaitTime})
        kit::refillList(c, minutes);
    kit::refillList(ComboBoxOnLineTime,
                    QStringList{QCoreApplication::translate("ConnectionPanel", "По длине сообщения"), QCoreApplication::translate("ConnectionPanel", "Задается DTMF упр.")} +
                        kit::numberedItems(2, 61, QStringLiteral(" Sec.")));
}

// page is ignored: visibility, captions and sizes are the same for every connection page.
void ConnectionPanel::prepare(int page)
{
    Q_UNUSED(page);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label85, ComboBoxTransportPriority, GroupBoxInCallToOutsAction, CheckBoxThroughChannelEn,
             voiceSources.find("CheckBoxMaskCRestrictedArm"), smsSources.find("CheckBoxMaskSRestrictedArm"),
             LabelConnType, ComboBoxConnectionType, smsSources.find("CheckBoxMaskSProfile")})
        w->setVisible(true);
    GroupBoxVoice->setTitle(QCoreApplication::translate("ConnectionPanel", kVoiceOrDataCaption));
    LabelProtocolAlias->setText(QCoreApplication::translate("ConnectionPanel", kProtocolLabel));
    // Only item 0 of the output list is relabelled; the other items keep their catalogue text.
    ComboBoxICToOUOutN->setItemText(0, QCoreApplication::translate("ConnectionPanel", kFirstOutputItem));
    // The extra reaction is appended once, however often the page is entered.
    while (ComboBoxICToOUScnN->count() > kDesignScenarioItems)
        ComboBoxICToOUScnN->removeItem(ComboBoxICToOUScnN->count() - 1);
    // QList::value yields an empty string if the catalogue has no entry at index 17, and that
    // empty item is still appended.
    ComboBoxICToOUScnN->addItem(kit::catalogueItems("ComboBoxICToOUScnN").value(kDesignScenarioItems));
    // The inner groups must be fitted before the loop below reads their geometry, or the outer
    // boxes would be sized to the build-time heights.
    fitSourceGroup(voiceSources);
    fitSourceGroup(smsSources);
    for (QGroupBox* outer : {GroupBoxVoice, GroupBoxSMS}) {
        const QRect inner = (outer == GroupBoxVoice ? voiceSources : smsSources).group->geometry();
        // Example: a source group at y=120 with height 144 gives the outer box a height of
        // 120+144+8=272.
        outer->resize(outer->width(), inner.y() + inner.height() + 8);
    }
    // QRect::bottom() is y+height-1, so +1 restores the edge and 6 pixels pad it; with
    // GroupBoxVoice at y=18 and height 272, the frame becomes 18+271+1+6=296.
    GroupBoxConSharD->resize(GroupBoxConSharD->width(),
                             std::max(GroupBoxVoice->geometry().bottom(), GroupBoxSMS->geometry().bottom()) + 1 + 6);
}

void ConnectionPanel::ComboBoxIncomungCallActionChange()
{
    // Keeps the tooltip equal to the selected text, so an entry wider than the box can still be
    // read in full.
    ComboBoxIncomungCallAction->setToolTip(ComboBoxIncomungCallAction->currentText());
}

// Linear lookup by exact object name. Guard, observation, protection and each guard or observation
// mode 2-4 get their own tag, and GPS gets 0. Any other name falls through to 4, so all inputs,
// system events and test messages form one group, and every 'S'-prefixed SMS name maps to 4.
int ConnectionPanel::voiceSourceTag(const QString& name)
{
    static const struct {
        const char* name;
        int tag;
    } tags[] = {
        {"CheckBoxMaskDArm", 1},      {"CheckBoxMaskDDisarm", 2},  {"CheckBoxMaskCRestrictedArm", 3},
        {"CheckBoxMaskDArm2", 5},     {"CheckBoxMaskDDisarm2", 6}, {"CheckBoxMaskDArm3", 7},
        {"CheckBoxMaskDDisarm3", 8},  {"CheckBoxMaskDArm4", 9},    {"CheckBoxMaskDDisarm4", 10},
        {"CheckBoxMaskDGPS", 0},
    };
    for (const auto& t : tags)
        if (name == QLatin1String(t.name))
            return t.tag;
    return 4; // inputs, system events, test messages
}

namespace {
// Unchecks every input and other box whose tag differs from keepTag, and leaves boxes that share
// it as they were. Example: keepTag 1 clears all sixteen inputs, power, test, GPS and every other
// mode box, while keepTag 4 keeps all inputs, power and test.
void untickOtherGroups(const SourceBoxes& boxes, int keepTag)
{
    for (const auto* list : {&boxes.inputs, &boxes.others})
        for (QCheckBox* b : *list)
            if (ConnectionPanel::voiceSourceTag(b->objectName()) != keepTag)
                b->setCheckState(Qt::Unchecked);
}
} // namespace

// Runs after Qt has toggled the box and uses its tag whether the click ticked it or unticked it,
// so unticking a box also clears the other groups.
void ConnectionPanel::voiceSourceClicked(QCheckBox* box)
{
    if (ComboBoxConnectionType->currentIndex() != kPbVoiceType)
        return;
    untickOtherGroups(voiceSources, voiceSourceTag(box->objectName()));
}

void ConnectionPanel::ComboBoxConnectionTypeChange()
{
    if (ComboBoxConnectionType->currentIndex() != kPbVoiceType)
        return;
    // Keeps the group of the first box in kVoiceGroupOrder that is not Unchecked; a partially
    // checked box counts. Example: with guard and input 5 ticked and power clear, DArm comes
    // before DInput5, so tag 1 wins and input 5 is cleared.
    for (const char* name : kVoiceGroupOrder) {
        QCheckBox* b = voiceSources.find(QString::fromLatin1(name));
        // A name missing from the group yields null from find and is skipped.
        if (b && b->checkState() != Qt::Unchecked) {
            untickOtherGroups(voiceSources, voiceSourceTag(b->objectName()));
            break;
        }
    }
    // Set even when no box was ticked and nothing was cleared.
    CheckBoxNotACK->setChecked(true);
}

void ConnectionPanel::unpackControls(const DeviceImage& image, int page)
{
    // Pages 2 to 9 give records 1 to 8; any other page leaves every control unchanged.
    const int n = recordOfPage(page);
    if (n < 1 || n > 8)
        return;
    const FieldDef& phone = kit::fieldOf("MaskEditPhone");
    MaskEditPhone->setText(image.text(phone.recordOffset(n), phone.width));
    for (QComboBox* c : {ComboBoxTransportPriority, ComboBoxGroupNum, ComboBoxDialTranspWaitTime,
                         ComboBoxIncomungCallAction, ComboBoxICToOUOutN, ComboBoxICToOUScnN, ComboBoxOnLineTime,
                         ComboBoxConnectionType, ComboBoxSMSTranspWaitTime, ComboBoxLang, ComboBoxUserId})
        kit::unpackList(image, c, n);
    for (QCheckBox* c : {CheckBoxThroughChannelEn, CheckBoxNotACK, CheckBoxCallEn, CheckBoxDebugMode, CheckBoxSMSEn,
                         CheckBoxJointUse})
        kit::unpackFlag(image, c, n);
    unpackSources(image, voiceSources, n);
    unpackSources(image, smsSources, n);
    // Setting list indices in code does not emit activated, so the incoming-call tooltip is
    // refreshed here by hand.
    ComboBoxIncomungCallActionChange();
}

// Mirrors unpackControls over the same controls and applies the same record range check.
void ConnectionPanel::packControls(DeviceImage& image, int page)
{
    const int n = recordOfPage(page);
    if (n < 1 || n > 8)
        return;
    const FieldDef& phone = kit::fieldOf("MaskEditPhone");
    // The displayed phone text is trimmed and written into the fixed-width field at the record's
    // offset, and RemoveSpaces then runs over that same span.
    image.setText(phone.recordOffset(n), phone.width, kit::trimControl(MaskEditPhone->displayText()));
    RemoveSpaces(image, phone.recordOffset(n), phone.width);
    for (QComboBox* c : {ComboBoxTransportPriority, ComboBoxGroupNum, ComboBoxDialTranspWaitTime,
                         ComboBoxIncomungCallAction, ComboBoxICToOUOutN, ComboBoxICToOUScnN, ComboBoxOnLineTime,
                         ComboBoxConnectionType, ComboBoxSMSTranspWaitTime, ComboBoxLang, ComboBoxUserId})
        kit::packList(image, c, n);
    for (QCheckBox* c : {CheckBoxThroughChannelEn, CheckBoxNotACK, CheckBoxCallEn, CheckBoxDebugMode, CheckBoxSMSEn,
                         CheckBoxJointUse})
        kit::packFlag(image, c, n);
    packSources(image, voiceSources, n);
    packSources(image, smsSources, n);
}

} // namespace zel
