/*
 * Builds the window's built-in text set: mode, output and reaction names, GSM state texts, link
 * status texts and single captions, some of them taken from other text modules. A language file
 * may later overwrite these entries by position, so the order and size of each list matter.
 */
#include "ui/interface_texts.h"

#include "image/field_language.h"
#include "image/indication_mode_names.h"
#include "image/output_page_texts.h"
#include "link/link_texts.h"

namespace zel {

InterfaceTexts InterfaceTexts::defaults()
{
    InterfaceTexts t;
    // A language file replaces only the first three mode names, so the fourth always keeps this
    // default.
    t.ModeNames = {"ОХРАНА", "НАБЛЮДЕНИЕ", "ЗАЩИТА", "Смена режима"};
    t.OutputNames = {"Реле 1", "Реле 2", "Выход 1", "Выход 2", "Выход 3", "Выход 4", "Выход 5"};
    t.ReactionNames = {"Нет реакции", "Включить", "Выключить"};
    // Three fixed reactions plus fourteen scenario entries make 17, the count the language file's
    // reaction row expects. The command type list later takes the fourteen entries from index 3
    // on.
    for (int i = 1; i <= 14; ++i)
        t.ReactionNames << QStringLiteral("сценарий %1").arg(i);
    t.IndicationModeNames = displayedFieldTexts(defaultIndicationModeNames());
    t.AllowedWords = outputTexts::allowedWords();
    t.StimulusTitles = {
        " События воздействующие на это реле [Вкладка | Воздействие | Событие] ",
        " События воздействующие на этот выход [Вкладка | Воздействие | Событие] ",
    };
    // A language file replaces this list with exactly twelve texts, one for each entry here, in
    // the same order.
    t.GsmStateTexts = {
        "Инициализация модема",
        "Сервисный режим, обновление микропрограммы GSM модуля",
        "Основное питание отсутствует, регистрация в сети GSM невозможна",
        "SIM карта не установлена",
        "SIM карта неисправна или отсутствует",
        "Не верный PIN-код",
        "SIM карта заблокирована, требуется PUK-код",
        "PIN-код принят",
        "Зарегистрирован в домашней сети",
        "Регистрация в процессе...",
        "Зарегистрирован в роуменге",
        "Неизвестное состояние GSM модуля",
    };
    // Starts from the link module's own texts; a language file may replace the list, which is then
    // handed back to that module.
    t.LinkStatusTexts = BuiltInLinkStatusTexts();
    t.SignalShapeTitle = "Форма сигнала";
    t.ScenarioNumberTitle = outputTexts::scenarioNumberTitle();
    t.CycleText = outputTexts::cycleText();
    t.HighText = outputTexts::highText();
    t.LowText = outputTexts::lowText();
    t.PortDialogCaption = "Выбор COM порта";
    t.PortOpenErrorText = "Не возможно открыть указанный COM порт, возможно он занят другим приложением.";
    t.AboutVersionsText = "для версий устройства";
    t.AboutTitle = "О программе";
    t.MemoryFullText = "Вся память использована";
    t.KeyCodePrefixText = "Ключ с кодом: ";
    t.KeyExistsText = ", уже внесен в таблицу";
    return t;
}

} // namespace zel
