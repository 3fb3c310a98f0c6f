<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>ArmInPanel</name>
    <message>
        <source>Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа</source>
        <translation>Access is denied without the password: the program cannot get the key code</translation>
    </message>
    <message>
        <source> Режим входа </source>
        <translation> Input mode </translation>
    </message>
    <message>
        <source>Задержка взвода после поступления активного уровня, С</source>
        <translation>Arming delay after the active level, s</translation>
    </message>
    <message>
        <source> Начат обратный отсчет </source>
        <translation> Countdown started </translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА </source>
        <translation>Change to ARMED </translation>
    </message>
    <message>
        <source> Переход в НАБЛЮДЕНИЕ </source>
        <translation> Change to OBSERVATION </translation>
    </message>
    <message>
        <source> Переход в режим ЗАЩИТА </source>
        <translation> Change to PROTECTION </translation>
    </message>
    <message>
        <source> В режиме ЗАЩИТА контролируются следующие входы </source>
        <translation> Inputs watched in PROTECTION mode </translation>
    </message>
    <message>
        <source>Вх. %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>Код ключа TOUCH</source>
        <translation>TouchMemory key code</translation>
    </message>
    <message>
        <source>Имя пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source> О</source>
        <translation> A</translation>
    </message>
    <message>
        <source> Н</source>
        <translation> O</translation>
    </message>
    <message>
        <source>Проф.</source>
        <translation>Prof.</translation>
    </message>
</context>
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>Калибровка входа</source>
        <translation>Input calibration</translation>
    </message>
    <message>
        <source>Введите желаемое значение </source>
        <translation>Enter the wanted value </translation>
    </message>
</context>
<context>
    <name>ClearConfigDialog</name>
    <message>
        <source>Сброс конфигурации</source>
        <translation>Configuration reset</translation>
    </message>
    <message>
        <source>Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль защиты конфигурации будет сброшен. Не отключайте контроллер от PC, связь не должна прерываться, иначе процедуру сброса придется повторить сначала.</source>
        <translation>After the time shown the configuration is reset to the factory values and the configuration password is cleared. Do not disconnect the controller from the PC: if the link is broken, the reset has to be started again.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source> Сек.</source>
        <translation> s</translation>
    </message>
</context>
<context>
    <name>ClockPanel</name>
    <message>
        <source> Текущее время и дата </source>
        <translation> Current time and date </translation>
    </message>
    <message>
        <source>По часам контроллера</source>
        <translation>By the controller clock</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>По часам компьютера</source>
        <translation>By the computer clock</translation>
    </message>
    <message>
        <source>Синхро.</source>
        <translation>Sync.</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Автоматический переход на летнее время и обратно</source>
        <translation>Switch to summer time and back automatically</translation>
    </message>
    <message>
        <source> Состав информационного сообщения </source>
        <translation> Contents of the information message </translation>
    </message>
    <message>
        <source>Вх. %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>Р1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Р2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>Вых.1</source>
        <translation>Out 1</translation>
    </message>
    <message>
        <source>Вых.2</source>
        <translation>Out 2</translation>
    </message>
    <message>
        <source>Вых.3</source>
        <translation>Out 3</translation>
    </message>
    <message>
        <source>Вых.4</source>
        <translation>Out 4</translation>
    </message>
    <message>
        <source>Вых.5</source>
        <translation>Out 5</translation>
    </message>
    <message>
        <source> Планировщик задач </source>
        <translation> Task scheduler </translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Пн</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Ср</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Чт</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Пт</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Сб</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Вс</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>                Действие</source>
        <translation>                Action</translation>
    </message>
    <message>
        <source>  Доп. параметр</source>
        <translation>  Parameter</translation>
    </message>
    <message>
        <source>Не верно установлено число</source>
        <translation>Wrong day of the month</translation>
    </message>
    <message>
        <source>Не верно установлен месяц</source>
        <translation>Wrong month</translation>
    </message>
    <message>
        <source>Не верно установлен год</source>
        <translation>Wrong year</translation>
    </message>
    <message>
        <source>Не верно установлены часы</source>
        <translation>Wrong hours</translation>
    </message>
    <message>
        <source>Не верно установлены минуты</source>
        <translation>Wrong minutes</translation>
    </message>
    <message>
        <source>Установка времени и даты</source>
        <translation>Setting the time and date</translation>
    </message>
</context>
<context>
    <name>ComportDialog</name>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Найти контроллер</source>
        <translation>Find the controller</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Изготовитель</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Результат поиска</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>Встроенный симулятор контроллера</source>
        <translation>Built-in simulated controller</translation>
    </message>
    <message>
        <source>Недоступен на этой платформе</source>
        <translation>Not available on this platform</translation>
    </message>
    <message>
        <source>Симулятор недоступен на этой платформе</source>
        <translation>The simulator is not available on this platform</translation>
    </message>
    <message>
        <source>Проверка %1 (%2 из %3)...</source>
        <translation>Checking %1 (%2 of %3)...</translation>
    </message>
    <message>
        <source>Контроллер найден: %1</source>
        <translation>Controller found: %1</translation>
    </message>
    <message>
        <source>Контроллер не найден</source>
        <translation>No controller found</translation>
    </message>
    <message>
        <source>Поиск прерван</source>
        <translation>Search cancelled</translation>
    </message>
    <message>
        <source>Прервано</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Симулятор</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>Порт будет использоваться до закрытия программы, но не запомнится: в файле настроек помещается имя до 7 знаков (например, ttyUSB0).</source>
        <translation>The port serves until the program closes but is not remembered: the settings file holds a name of up to 7 characters (for example ttyUSB0).</translation>
    </message>
</context>
<context>
    <name>ConfigFile</name>
    <message>
        <source>Невозможно открыть файл</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>Неизвестный формат файла</source>
        <translation>Unknown file format</translation>
    </message>
    <message>
        <source>Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства.</source>
        <translation>Version mismatch! The file cannot be used to configure this device.</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>Номер телефона</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Тип соединения</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Приоритет оповещения</source>
        <translation>Notification priority</translation>
    </message>
    <message>
        <source>Входящий вызов</source>
        <translation>Incoming call</translation>
    </message>
    <message>
        <source> Действие на выход при входящем вызове </source>
        <translation> Action on an output at an incoming call </translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>CSD вызов - сквозной канал</source>
        <translation>CSD call - transparent channel</translation>
    </message>
    <message>
        <source> Оповещение </source>
        <translation> Notification </translation>
    </message>
    <message>
        <source>Разрешено</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Отбой вызова без соединения считать доставкой</source>
        <translation>Count a call rejected without answer as delivered</translation>
    </message>
    <message>
        <source>Длительность соединения</source>
        <translation>Connection time</translation>
    </message>
    <message>
        <source>Снять с передачи через</source>
        <translation>Stop sending after</translation>
    </message>
    <message>
        <source>Проверять команды на ошибки</source>
        <translation>Check commands for errors</translation>
    </message>
    <message>
        <source>Управление подчиненным контроллером</source>
        <translation>Control of a slave controller</translation>
    </message>
    <message>
        <source>Язык сообщений</source>
        <translation>Message language</translation>
    </message>
    <message>
        <source>Пользователь указан как</source>
        <translation>User identification</translation>
    </message>
    <message>
        <source>По длине сообщения</source>
        <translation>By message length</translation>
    </message>
    <message>
        <source>Задается DTMF упр.</source>
        <translation>Set by DTMF control</translation>
    </message>
    <message>
        <source> Голосовое оповещение </source>
        <translation> Voice notification </translation>
    </message>
    <message>
        <source> Голосовое оповещение или вызов типа DATA </source>
        <translation> Voice notification or DATA call </translation>
    </message>
    <message>
        <source>Протокол обмена</source>
        <translation>Exchange protocol</translation>
    </message>
    <message>
        <source>Реле 1 и Реле 2</source>
        <translation>Relay 1 and Relay 2</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Реле %1</source>
        <translation>Relay %1</translation>
    </message>
    <message>
        <source>Выход %1</source>
        <translation>Output %1</translation>
    </message>
</context>
<context>
    <name>DeviceCommands</name>
    <message>
        <source>ZEL470, нет информации о версии устройства</source>
        <translation>ZEL470, no information about the device version</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>Коды ошибок передачи данных:
код 1 — контроллер не ответил вовремя;
код 2 — ответ контроллера пришёл искажённым (не сошлась контрольная сумма);
код 3 — контроллер ответил не то, что ожидалось.
Проверьте кабель, выбранный порт и питание контроллера.</source>
        <translation>Data transfer error codes:
code 1 — the controller did not answer in time;
code 2 — the controller&apos;s answer came corrupted (wrong checksum);
code 3 — the controller answered something unexpected.
Check the cable, the chosen port and the controller&apos;s power.</translation>
    </message>
    <message>
        <source> Идентификатор устройства </source>
        <translation> Device identifier </translation>
    </message>
    <message>
        <source>Устройство:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Модификация:</source>
        <translation>Modification:</translation>
    </message>
    <message>
        <source>Аппаратная вер.:</source>
        <translation>Hardware ver.:</translation>
    </message>
    <message>
        <source>Микропрограмма:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>Версия загрузчика:</source>
        <translation>Boot loader ver.:</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Код страны:</source>
        <translation>Country code:</translation>
    </message>
    <message>
        <source>Уникальный идентификатор:</source>
        <translation>Unique identifier:</translation>
    </message>
    <message>
        <source>Привязка к идентификатору:</source>
        <translation>Bound to identifier:</translation>
    </message>
    <message>
        <source>Уровень сигнала:</source>
        <translation>Signal level:</translation>
    </message>
    <message>
        <source> Режим </source>
        <translation> Mode </translation>
    </message>
    <message>
        <source>Охрана</source>
        <translation>Armed</translation>
    </message>
    <message>
        <source>Наблюдение</source>
        <translation>Observation</translation>
    </message>
    <message>
        <source>Защита</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source> Выполнить сценарий на выходе </source>
        <translation> Run a scenario on an output </translation>
    </message>
    <message>
        <source>сценарий %1</source>
        <translation>scenario %1</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source> Состояние входов </source>
        <translation> Input state </translation>
    </message>
    <message>
        <source> Состояние выходов </source>
        <translation> Output state </translation>
    </message>
    <message>
        <source>Вкл.</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Выкл.</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>При программировании очистить память режимов</source>
        <translation>Clear the mode memory when programming</translation>
    </message>
    <message>
        <source>Написать в техническую поддержку</source>
        <translation>Write to technical support</translation>
    </message>
    <message>
        <source>Баланс лицевого счета: </source>
        <translation>Account balance: </translation>
    </message>
    <message>
        <source>Имитировать активизацию входа</source>
        <translation>Simulate activation of the input</translation>
    </message>
</context>
<context>
    <name>DeviceWorkflows</name>
    <message>
        <source>Нет доступа к порту: добавьте пользователя в группу %1 и войдите в систему заново.</source>
        <translation>No access to the port: add the user to the group %1 and log in again.</translation>
    </message>
</context>
<context>
    <name>DifferencesWindow</name>
    <message>
        <source>В файле</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>Взять из файла</source>
        <translation>Take from the file</translation>
    </message>
    <message>
        <source>Взять все из файла</source>
        <translation>Take all from the file</translation>
    </message>
    <message>
        <source>Заводское значение</source>
        <translation>Factory value</translation>
    </message>
    <message>
        <source>Вернуть заводское значение</source>
        <translation>Restore the factory value</translation>
    </message>
    <message>
        <source>Вернуть все заводские значения</source>
        <translation>Restore all factory values</translation>
    </message>
    <message>
        <source>В контроллере</source>
        <translation>In the controller</translation>
    </message>
    <message>
        <source>Взять из контроллера</source>
        <translation>Take from the controller</translation>
    </message>
    <message>
        <source>Взять все из контроллера</source>
        <translation>Take all from the controller</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>В окне</source>
        <translation>In the window</translation>
    </message>
    <message>
        <source>Байт %1</source>
        <translation>Byte %1</translation>
    </message>
    <message>
        <source>Байт %1 без параметра</source>
        <translation>Byte %1 without a parameter</translation>
    </message>
    <message>
        <source>Различий нет</source>
        <translation>No differences</translation>
    </message>
    <message>
        <source>Различий: %1</source>
        <translation>Differences: %1</translation>
    </message>
</context>
<context>
    <name>EditChecks</name>
    <message>
        <source>символы кодировки Windows-1251</source>
        <translation>characters of the Windows-1251 code page</translation>
    </message>
    <message>
        <source>Будет записано </source>
        <translation>Will be stored </translation>
    </message>
    <message>
        <source>Допустимо: </source>
        <translation>Accepted: </translation>
    </message>
    <message>
        <source> ; будет записано </source>
        <translation> ; will be stored </translation>
    </message>
    <message>
        <source>Допустимо: часы — %1, минуты — %2 ; будет записано %3</source>
        <translation>Accepted: hours — %1, minutes — %2 ; will be stored %3</translation>
    </message>
</context>
<context>
    <name>EventSources</name>
    <message>
        <source> Передавать сообщения от следующих источников </source>
        <translation> Send messages from the following sources </translation>
    </message>
    <message>
        <source>ОХРАНА %1</source>
        <translation>ARMED %1</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ %1</source>
        <translation>OBSERVATION %1</translation>
    </message>
    <message>
        <source>Вх.%1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>ОХРАНА</source>
        <translation>ARMED</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ</source>
        <translation>OBSERVATION</translation>
    </message>
    <message>
        <source>ЗАЩИТА</source>
        <translation>PROTECTION</translation>
    </message>
    <message>
        <source>Системные события</source>
        <translation>System events</translation>
    </message>
    <message>
        <source>Тестовое / инфо. сообщения</source>
        <translation>Test / info messages</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
</context>
<context>
    <name>FieldMeaning</name>
    <message>
        <source>(GMT) Время по Гринвичу: Дублин, Лондон</source>
        <translation>(GMT) Greenwich Mean Time: Dublin, London</translation>
    </message>
    <message>
        <source>(GMT+2:00) Киев, Харьков</source>
        <translation>(GMT+2:00) Kyiv, Kharkiv</translation>
    </message>
    <message>
        <source>(GMT+3:00) Москва, Санкт-Петербург, Тула</source>
        <translation>(GMT+3:00) Moscow, St. Petersburg, Tula</translation>
    </message>
    <message>
        <source>(GMT+4:00) Ижевск, Самара</source>
        <translation>(GMT+4:00) Izhevsk, Samara</translation>
    </message>
    <message>
        <source>(GMT+5:00) Екатеринбург</source>
        <translation>(GMT+5:00) Yekaterinburg</translation>
    </message>
    <message>
        <source>(GMT+6:00) Омск, Новосибирск, Алма-Ата</source>
        <translation>(GMT+6:00) Omsk, Novosibirsk, Almaty</translation>
    </message>
    <message>
        <source>(GMT+7:00) Красноярск</source>
        <translation>(GMT+7:00) Krasnoyarsk</translation>
    </message>
    <message>
        <source>(GMT+8:00) Иркутск</source>
        <translation>(GMT+8:00) Irkutsk</translation>
    </message>
    <message>
        <source>(GMT+9:00) Якутск</source>
        <translation>(GMT+9:00) Yakutsk</translation>
    </message>
    <message>
        <source>(GMT+10:00) Владивосток</source>
        <translation>(GMT+10:00) Vladivostok</translation>
    </message>
    <message>
        <source>нет реакции</source>
        <translation>No reaction</translation>
    </message>
    <message>
        <source>включить</source>
        <translation>Switch on</translation>
    </message>
    <message>
        <source>выключить</source>
        <translation>Switch off</translation>
    </message>
    <message>
        <source>сценарий %1</source>
        <translation>scenario %1</translation>
    </message>
    <message>
        <source>Нет действия</source>
        <translation>No action</translation>
    </message>
    <message>
        <source>Перейти в реж. Охрана</source>
        <translation>Switch to ARMED mode</translation>
    </message>
    <message>
        <source>Перейти в реж. Наблюдение</source>
        <translation>Switch to OBSERVATION mode</translation>
    </message>
    <message>
        <source>Управление Реле 1</source>
        <translation>Control Relay 1</translation>
    </message>
    <message>
        <source>Управление Реле 2</source>
        <translation>Control Relay 2</translation>
    </message>
    <message>
        <source>Управление Выходом %1</source>
        <translation>Control Output %1</translation>
    </message>
    <message>
        <source>Применить профиль %1</source>
        <translation>Apply profile %1</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>ВКЛ</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>ВЫКЛ</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ЗАКРЫТ</source>
        <translation>CLOSED</translation>
    </message>
    <message>
        <source>ОТКРЫТ</source>
        <translation>OPEN</translation>
    </message>
    <message>
        <source>РЕЛЕ</source>
        <translation>RELAY</translation>
    </message>
    <message>
        <source>ОБОГРЕВАТЕЛЬ</source>
        <translation>HEATER</translation>
    </message>
    <message>
        <source>ЛАМПА</source>
        <translation>LAMP</translation>
    </message>
    <message>
        <source>ЗАМОК</source>
        <translation>LOCK</translation>
    </message>
    <message>
        <source>НАСОС</source>
        <translation>PUMP</translation>
    </message>
    <message>
        <source>ДВИГАТЕЛЬ</source>
        <translation>MOTOR</translation>
    </message>
    <message>
        <source>КОМФОРТ</source>
        <translation>COMFORT</translation>
    </message>
    <message>
        <source>ЭКОНОМ</source>
        <translation>ECONOMY</translation>
    </message>
    <message>
        <source>Чередование от 1 до 8 по кольцу, без приоритета.</source>
        <translation>Round robin from 1 to 8, no priority.</translation>
    </message>
    <message>
        <source>Приоритет у соединения с меньшим номером.</source>
        <translation>Priority to the connection with the lower number.</translation>
    </message>
    <message>
        <source>Приоритет у текущего соединения, до полной передачи.</source>
        <translation>Priority to the current connection until fully delivered.</translation>
    </message>
    <message>
        <source>Приоритет у текущего соединения, до первой неудачи.</source>
        <translation>Priority to the current connection until the first failure.</translation>
    </message>
    <message>
        <source>Голосовое и SMS оповещения равнозначны</source>
        <translation>Voice and SMS notifications are equal</translation>
    </message>
    <message>
        <source>Посылать SMS только если не доставлено голосовое оповещ.</source>
        <translation>Send SMS only if the voice notification failed</translation>
    </message>
    <message>
        <source>Голосовое оповещение только если не отправлено SMS</source>
        <translation>Voice notification only if the SMS was not sent</translation>
    </message>
    <message>
        <source>Принять и перейти в голосовое меню, с паролем (DTMF управление)</source>
        <translation>Answer and enter the voice menu, with password (DTMF control)</translation>
    </message>
    <message>
        <source>Принять и перейти в голосовое меню, без пароля (DTMF управление)</source>
        <translation>Answer and enter the voice menu, without password (DTMF control)</translation>
    </message>
    <message>
        <source>Отбить (DTMF управление невозможно)</source>
        <translation>Reject (no DTMF control)</translation>
    </message>
    <message>
        <source>Отбить и изменить режим (ОХРАНА/НАБЛЮДЕНИЕ)</source>
        <translation>Reject and change the mode (ARMED/OBSERVATION)</translation>
    </message>
    <message>
        <source>Реле 1 и Реле 2</source>
        <translation>Relay 1 and Relay 2</translation>
    </message>
    <message>
        <source>Реле 2</source>
        <translation>Relay 2</translation>
    </message>
    <message>
        <source>Выход 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Выход 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Выход 3</source>
        <translation>Output 3</translation>
    </message>
    <message>
        <source>Выход 4</source>
        <translation>Output 4</translation>
    </message>
    <message>
        <source>Выход 5</source>
        <translation>Output 5</translation>
    </message>
    <message>
        <source>сценарий 1</source>
        <translation>scenario 1</translation>
    </message>
    <message>
        <source>сценарий 2</source>
        <translation>scenario 2</translation>
    </message>
    <message>
        <source>сценарий 3</source>
        <translation>scenario 3</translation>
    </message>
    <message>
        <source>сценарий 4</source>
        <translation>scenario 4</translation>
    </message>
    <message>
        <source>сценарий 5</source>
        <translation>scenario 5</translation>
    </message>
    <message>
        <source>сценарий 6</source>
        <translation>scenario 6</translation>
    </message>
    <message>
        <source>сценарий 7</source>
        <translation>scenario 7</translation>
    </message>
    <message>
        <source>сценарий 8</source>
        <translation>scenario 8</translation>
    </message>
    <message>
        <source>сценарий 9</source>
        <translation>scenario 9</translation>
    </message>
    <message>
        <source>сценарий 10</source>
        <translation>scenario 10</translation>
    </message>
    <message>
        <source>сценарий 11</source>
        <translation>scenario 11</translation>
    </message>
    <message>
        <source>сценарий 12</source>
        <translation>scenario 12</translation>
    </message>
    <message>
        <source>сценарий 13</source>
        <translation>scenario 13</translation>
    </message>
    <message>
        <source>сценарий 14</source>
        <translation>scenario 14</translation>
    </message>
    <message>
        <source>вкл. на время соединения</source>
        <translation>on for the call</translation>
    </message>
    <message>
        <source>Голосовое</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Голосовое PB</source>
        <translation>Voice PB</translation>
    </message>
    <message>
        <source>Английский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Код ключа TouchMem</source>
        <translation>TouchMemory key code</translation>
    </message>
    <message>
        <source>Имя пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>IP адрес</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Доменное имя (требуется DNS)</source>
        <translation>Domain name (needs DNS)</translation>
    </message>
    <message>
        <source>Реле 1</source>
        <translation>Relay 1</translation>
    </message>
    <message>
        <source>Выход %1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <source>Не применять профиль</source>
        <translation>Do not apply a profile</translation>
    </message>
    <message>
        <source>не менять</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>ОХРАНА</source>
        <translation>ARMED</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ</source>
        <translation>OBSERVATION</translation>
    </message>
    <message>
        <source>Противоположный</source>
        <translation>Opposite</translation>
    </message>
    <message>
        <source>Зависит от режима (Охрана - включен, Наблюдение - выключен)</source>
        <translation>Depends on the mode (ARMED - on, OBSERVATION - off)</translation>
    </message>
    <message>
        <source>Питание всегда подано</source>
        <translation>Always powered</translation>
    </message>
    <message>
        <source>Низкий (Uвх. &lt;= Нижн. гр.) или высокий (Uвх. &gt;= Верхн. гр.)</source>
        <translation>Low (Uin &lt;= lower) or high (Uin &gt;= upper)</translation>
    </message>
    <message>
        <source>Низкий (Uвх. &lt;= Нижн. гр.)</source>
        <translation>Low (Uin &lt;= lower)</translation>
    </message>
    <message>
        <source>Свободный (Нижн. гр. &lt;= Uвх. &lt;= Верхн. гр.)</source>
        <translation>Free (lower &lt;= Uin &lt;= upper)</translation>
    </message>
    <message>
        <source>Высокий (Uвх. &gt;= Верхн. гр.)</source>
        <translation>High (Uin &gt;= upper)</translation>
    </message>
    <message>
        <source>Низкий гистерезисный (Uвх. &lt;= Нижн. гр.)</source>
        <translation>Low with hysteresis (Uin &lt;= lower)</translation>
    </message>
    <message>
        <source>Высокий гистерезисный (Uвх. &gt;= Верхн. гр.)</source>
        <translation>High with hysteresis (Uin &gt;= upper)</translation>
    </message>
    <message>
        <source>напрямую, сигналом на входе</source>
        <translation>directly, by the input signal</translation>
    </message>
    <message>
        <source>тревожным событием, с учетом блокировки</source>
        <translation>by the alarm, with blocking</translation>
    </message>
    <message>
        <source>тревожным событием, без учета блокировки</source>
        <translation>by the alarm, without blocking</translation>
    </message>
    <message>
        <source>Запрещен</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Дискретный</source>
        <translation>Discrete</translation>
    </message>
    <message>
        <source>Аналоговый</source>
        <translation>Analogue</translation>
    </message>
    <message>
        <source>Термодатчик ZAZ-02</source>
        <translation>Temperature sensor ZAZ-02</translation>
    </message>
    <message>
        <source>Термодатчик VAR-03</source>
        <translation>Temperature sensor VAR-03</translation>
    </message>
    <message>
        <source>Порт питания датчиков (10VS)</source>
        <translation>Sensor power port (10VS)</translation>
    </message>
    <message>
        <source>По шлейфу, со сбросом питания</source>
        <translation>Loop power with reset</translation>
    </message>
    <message>
        <source>Другое</source>
        <translation>Other</translation>
    </message>
    <message>
        <source> Сек.</source>
        <translation> Sec.</translation>
    </message>
    <message>
        <source>Смена режима ОХРАНА/НАБЛЮДЕНИЕ импульсом</source>
        <translation>ARMED/OBSERVATION change by a pulse</translation>
    </message>
    <message>
        <source>Замыкание входа - ОХРАНА, размыкание - НАБЛЮДЕНИЕ</source>
        <translation>Input closed - ARMED, open - OBSERVATION</translation>
    </message>
    <message>
        <source>Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory</source>
        <translation>ARMED/OBSERVATION change - TouchMemory</translation>
    </message>
    <message>
        <source>ОХРАНА/НАБЛЮД. - TM, ЗАЩИТА/НАБЛЮД. - импульс</source>
        <translation>ARMED/OBSERV. - TM, PROTECTION/OBSERV. - pulse</translation>
    </message>
    <message>
        <source>ОХРАНА/НАБЛЮДЕНИЕ - TM, ОХРАНА - импульс</source>
        <translation>ARMED/OBSERVATION - TM, ARMED - pulse</translation>
    </message>
    <message>
        <source>добавить 1 секунду</source>
        <translation>add 1 second</translation>
    </message>
    <message>
        <source>вычесть 1 секунду</source>
        <translation>subtract 1 second</translation>
    </message>
    <message>
        <source>Литий-фосфатная LiFePO4 - (12В; 1,3 А/ч)</source>
        <translation>Lithium iron phosphate LiFePO4 - (12V; 1.3 Ah)</translation>
    </message>
    <message>
        <source>Свинцово-кислотная Pb (12В; от 3,5 А/ч)</source>
        <translation>Lead-acid Pb (12V; from 3.5 Ah)</translation>
    </message>
    <message>
        <source>GSM контроллер ZEL470</source>
        <translation>GSM controller ZEL470</translation>
    </message>
    <message>
        <source>Общие параметры соединений</source>
        <translation>General connection parameters</translation>
    </message>
    <message>
        <source>Соединение %1</source>
        <translation>Connection %1</translation>
    </message>
    <message>
        <source>Общие параметры GPRS</source>
        <translation>General GPRS parameters</translation>
    </message>
    <message>
        <source>Сервер %1</source>
        <translation>Server %1</translation>
    </message>
    <message>
        <source>Часы, планировщик задач</source>
        <translation>Clock, task scheduler</translation>
    </message>
    <message>
        <source>Питание, температура, индикация, контроль вскрытия</source>
        <translation>Power, temperature, indication, tamper</translation>
    </message>
    <message>
        <source>Вход [Arm In]</source>
        <translation>Input [Arm In]</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>Выходы</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Сценарии управления</source>
        <translation>Control scenarios</translation>
    </message>
    <message>
        <source>Профили</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Профиль %1</source>
        <translation>Profile %1</translation>
    </message>
    <message>
        <source>Системные параметры</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <source>Показывать состояние входов 1-8 на индикаторах In1-In8</source>
        <translation>Show inputs 1-8 on indicators In1-In8</translation>
    </message>
    <message>
        <source>Показывать уровень GSM сигнала на индикаторах In1-In8</source>
        <translation>Show GSM signal level on indicators In1-In8</translation>
    </message>
    <message>
        <source>Показывать состояние входов 9-16 на индикаторах In1-In8</source>
        <translation>Show inputs 9-16 on indicators In1-In8</translation>
    </message>
    <message>
        <source>Показывать состояние входов на индикаторах In1-In4</source>
        <translation>Show inputs on indicators In1-In4</translation>
    </message>
    <message>
        <source>Показывать уровень GSM сигнала на индикаторах In1-In4</source>
        <translation>Show GSM signal level on indicators In1-In4</translation>
    </message>
    <message>
        <source>Показывать состояние выходов на индикаторах In1-In4</source>
        <translation>Show outputs on indicators In1-In4</translation>
    </message>
    <message>
        <source>Показывать информацию попеременно</source>
        <translation>Show the information in turn</translation>
    </message>
    <message>
        <source>Установлена плата расширенной индикации</source>
        <translation>Extended indication board installed</translation>
    </message>
    <message>
        <source> Состав информационного сообщения </source>
        <translation> Contents of the information message </translation>
    </message>
    <message>
        <source> Планировщик задач </source>
        <translation> Task scheduler </translation>
    </message>
    <message>
        <source>                Действие</source>
        <translation>                Action</translation>
    </message>
    <message>
        <source>  Доп. параметр</source>
        <translation>  Parameter</translation>
    </message>
    <message>
        <source> Границы тревожной зоны </source>
        <translation> Alarm zone borders </translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Автоматический переход на летнее время и обратно</source>
        <translation>Switch to summer time and back automatically</translation>
    </message>
    <message>
        <source>Вх. %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>Р1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Р2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>Вых.1</source>
        <translation>Out 1</translation>
    </message>
    <message>
        <source>Вых.2</source>
        <translation>Out 2</translation>
    </message>
    <message>
        <source>Вых.3</source>
        <translation>Out 3</translation>
    </message>
    <message>
        <source>Вых.4</source>
        <translation>Out 4</translation>
    </message>
    <message>
        <source>Вых.5</source>
        <translation>Out 5</translation>
    </message>
    <message>
        <source>Пн</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Ср</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Чт</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Пт</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Сб</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Вс</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Инверсия выхода</source>
        <translation>Output inversion</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Название активного состояния</source>
        <translation>Name of the active state</translation>
    </message>
    <message>
        <source>Название неактивного состояния</source>
        <translation>Name of the inactive state</translation>
    </message>
    <message>
        <source>Разрешено управлять дистанционно (DTMF, SMS, DATA)</source>
        <translation>Remote control allowed (DTMF, SMS, DATA)</translation>
    </message>
    <message>
        <source>Тип коммутации для дистанционного управления (DTMF, SMS, DATA)</source>
        <translation>Switching type for remote control (DTMF, SMS, DATA)</translation>
    </message>
    <message>
        <source>Название профиля</source>
        <translation>Profile name</translation>
    </message>
    <message>
        <source> Мин.</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source> Передавать сообщения от следующих источников </source>
        <translation> Send messages from the following sources </translation>
    </message>
    <message>
        <source>Административный пароль</source>
        <translation>Administrative password</translation>
    </message>
    <message>
        <source>Вх.%1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>ОХРАНА %1</source>
        <translation>ARMED %1</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ %1</source>
        <translation>OBSERVATION %1</translation>
    </message>
    <message>
        <source>Всегда подключен к серверу</source>
        <translation>Always connected to the server</translation>
    </message>
    <message>
        <source>Подключаться периодически или по событию</source>
        <translation>Connect periodically or on an event</translation>
    </message>
    <message>
        <source>Подключаться по событию</source>
        <translation>Connect on an event</translation>
    </message>
    <message>
        <source> Подключение к серверу </source>
        <translation> Connection to the server </translation>
    </message>
    <message>
        <source>Длительность соединения, [0:30] Мин.</source>
        <translation>Connection time, [0:30] min</translation>
    </message>
    <message>
        <source>При недоступности сервера, прекратить попытки подключения на время, [5:1260] Мин.</source>
        <translation>When the server is unreachable, stop connecting for, [5:1260] min</translation>
    </message>
    <message>
        <source>Снять данные с передачи, если не переданны за</source>
        <translation>Drop data not sent within</translation>
    </message>
    <message>
        <source>Адрес сервера</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Тип адреса</source>
        <translation>Address type</translation>
    </message>
    <message>
        <source>Пауза между соединениями, сек.</source>
        <translation>Pause between connections, s</translation>
    </message>
    <message>
        <source>Всегда подтверждать выполнение SMS команды</source>
        <translation>Always confirm that an SMS command was carried out</translation>
    </message>
    <message>
        <source>SMS управление только с телефонов из списка</source>
        <translation>SMS control only from phones of the list</translation>
    </message>
    <message>
        <source>DTMF управление только с телефонов из списка</source>
        <translation>DTMF control only from phones of the list</translation>
    </message>
    <message>
        <source>Порядок дозвона по соединениям</source>
        <translation>Order of dialling the connections</translation>
    </message>
    <message>
        <source>Не выполнять SMS команды старше</source>
        <translation>Ignore SMS commands older than</translation>
    </message>
    <message>
        <source> Тип модемного соединения для исходящих вызовов </source>
        <translation> Modem connection type for outgoing calls </translation>
    </message>
    <message>
        <source>Адрес в сети Modbus</source>
        <translation>Modbus network address</translation>
    </message>
    <message>
        <source>PIN-код SIM карты</source>
        <translation>SIM card PIN</translation>
    </message>
    <message>
        <source>Пароль DTMF управления</source>
        <translation>DTMF control password</translation>
    </message>
    <message>
        <source>Пароль SMS управления</source>
        <translation>SMS control password</translation>
    </message>
    <message>
        <source>Номер SMS центра</source>
        <translation>SMS centre number</translation>
    </message>
    <message>
        <source>USSD команда</source>
        <translation>USSD command</translation>
    </message>
    <message>
        <source>Ключевое слово</source>
        <translation>Keyword</translation>
    </message>
    <message>
        <source>Порог баланса</source>
        <translation>Alarm threshold</translation>
    </message>
    <message>
        <source>Период запроса, ч.</source>
        <translation>Request period, h</translation>
    </message>
    <message>
        <source>Снять с передачи через</source>
        <translation>Stop sending after</translation>
    </message>
    <message>
        <source>По длине сообщения</source>
        <translation>By message length</translation>
    </message>
    <message>
        <source>Задается DTMF упр.</source>
        <translation>Set by DTMF control</translation>
    </message>
    <message>
        <source>Номер телефона</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Приоритет оповещения</source>
        <translation>Notification priority</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Входящий вызов</source>
        <translation>Incoming call</translation>
    </message>
    <message>
        <source>CSD вызов - сквозной канал</source>
        <translation>CSD call - transparent channel</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Отбой вызова без соединения считать доставкой</source>
        <translation>Count a call rejected without answer as delivered</translation>
    </message>
    <message>
        <source> Голосовое оповещение или вызов типа DATA </source>
        <translation> Voice notification or DATA call </translation>
    </message>
    <message>
        <source>Длительность соединения</source>
        <translation>Connection time</translation>
    </message>
    <message>
        <source>Тип соединения</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>ЗАЩИТА</source>
        <translation>PROTECTION</translation>
    </message>
    <message>
        <source>Системные события</source>
        <translation>System events</translation>
    </message>
    <message>
        <source>Тестовое / инфо. сообщения</source>
        <translation>Test / info messages</translation>
    </message>
    <message>
        <source>Протокол обмена</source>
        <translation>Exchange protocol</translation>
    </message>
    <message>
        <source>Пользователь указан как</source>
        <translation>User identification</translation>
    </message>
    <message>
        <source>Проверять команды на ошибки</source>
        <translation>Check commands for errors</translation>
    </message>
    <message>
        <source>Управление подчиненным контроллером</source>
        <translation>Control of a slave controller</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Точка доступа (APN)</source>
        <translation>Access point (APN)</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Первичный DNS сервер</source>
        <translation>Primary DNS server</translation>
    </message>
    <message>
        <source>Вторичный DNS сервер</source>
        <translation>Secondary DNS server</translation>
    </message>
    <message>
        <source>Количество попыток подключения</source>
        <translation>Number of connection attempts</translation>
    </message>
    <message>
        <source>Период PINGа, [1:30] Мин.</source>
        <translation>PING period, [1:30] min</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Разрешен</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Время усреднения сигнала</source>
        <translation>Signal averaging time</translation>
    </message>
    <message>
        <source>Формировать сообщение при отключении</source>
        <translation>Report a power failure</translation>
    </message>
    <message>
        <source>Формировать сообщения не чаще</source>
        <translation>Report not more often than</translation>
    </message>
    <message>
        <source>Формировать сообщение при восстановлении</source>
        <translation>Report a power recovery</translation>
    </message>
    <message>
        <source> Основное питание </source>
        <translation> Main power </translation>
    </message>
    <message>
        <source> Батарея </source>
        <translation> Battery </translation>
    </message>
    <message>
        <source>При падении питания</source>
        <translation>On power failure</translation>
    </message>
    <message>
        <source>При восстановлении питания</source>
        <translation>On power recovery</translation>
    </message>
    <message>
        <source>Первая граница разряда</source>
        <translation>First discharge border</translation>
    </message>
    <message>
        <source>Вторая граница разряда</source>
        <translation>Second discharge border</translation>
    </message>
    <message>
        <source>Формировать сообщение при разряде до первой границы</source>
        <translation>Report a discharge to the first border</translation>
    </message>
    <message>
        <source>Формировать сообщение при разряде до второй границы</source>
        <translation>Report a discharge to the second border</translation>
    </message>
    <message>
        <source>При разряде до 1-й границы</source>
        <translation>On discharge to the 1st border</translation>
    </message>
    <message>
        <source>При разряде до 2-й границы</source>
        <translation>On discharge to the 2nd border</translation>
    </message>
    <message>
        <source> Индикация </source>
        <translation> Indication </translation>
    </message>
    <message>
        <source>Показывать прошедшую активность входов вспышками</source>
        <translation>Show past input activity with flashes</translation>
    </message>
    <message>
        <source>Выключить индикаторы In1-In8 при закрытом корпусе</source>
        <translation>Switch off indicators In1-In8 while the case is closed</translation>
    </message>
    <message>
        <source>Показывать активность входов на ArmOut в реж. ОХРАНА</source>
        <translation>Show input activity on ArmOut in ARMED mode</translation>
    </message>
    <message>
        <source>Оповещать о выходе температуры за указанные пределы</source>
        <translation>Report the temperature leaving the given range</translation>
    </message>
    <message>
        <source>Верхняя граница оповещения</source>
        <translation>Upper alarm border</translation>
    </message>
    <message>
        <source>Нижняя граница оповещения</source>
        <translation>Lower alarm border</translation>
    </message>
    <message>
        <source>При превышении</source>
        <translation>When exceeded</translation>
    </message>
    <message>
        <source>При падении ниже</source>
        <translation>When below</translation>
    </message>
    <message>
        <source>Оповещать о вскрытии корпуса устройства</source>
        <translation>Report opening of the case</translation>
    </message>
    <message>
        <source>Инверсия</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>При вскрытии устройства</source>
        <translation>When the case is opened</translation>
    </message>
    <message>
        <source>Код ключа TOUCH</source>
        <translation>TouchMemory key code</translation>
    </message>
    <message>
        <source>О</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>L</translation>
    </message>
    <message>
        <source> О</source>
        <translation> A</translation>
    </message>
    <message>
        <source>Проф.</source>
        <translation>Prof.</translation>
    </message>
    <message>
        <source>Реле %1</source>
        <translation>Relay %1</translation>
    </message>
    <message>
        <source>Задержка взвода после поступления активного уровня, С</source>
        <translation>Arming delay after the active level, s</translation>
    </message>
    <message>
        <source> Режим входа </source>
        <translation> Input mode </translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА </source>
        <translation>Change to ARMED </translation>
    </message>
    <message>
        <source> Переход в НАБЛЮДЕНИЕ </source>
        <translation> Change to OBSERVATION </translation>
    </message>
    <message>
        <source> Начат обратный отсчет </source>
        <translation> Countdown started </translation>
    </message>
    <message>
        <source> Переход в режим ЗАЩИТА </source>
        <translation> Change to PROTECTION </translation>
    </message>
    <message>
        <source> Порт питания датчиков (10VS) </source>
        <translation> Sensor power port (10VS) </translation>
    </message>
    <message>
        <source>Время восстановления опроса входов после подачи питания</source>
        <translation>Input polling resumes after power is applied after</translation>
    </message>
    <message>
        <source>Время снятия питания в случае формирования тревоги от любого ассоциированного входа</source>
        <translation>Power-off time after an alarm from any associated input</translation>
    </message>
    <message>
        <source>Задержка опроса входов при включении или при выходе из режима пониженного потребления</source>
        <translation>Input polling delay at power-up or when leaving low-power mode</translation>
    </message>
    <message>
        <source>Тип входа</source>
        <translation>Input type</translation>
    </message>
    <message>
        <source>Название входа</source>
        <translation>Input name</translation>
    </message>
    <message>
        <source>Название активного состояния входа</source>
        <translation>Name of the active state</translation>
    </message>
    <message>
        <source>Название пассивного состояния входа</source>
        <translation>Name of the passive state</translation>
    </message>
    <message>
        <source>Время усреднения входного сгнала</source>
        <translation>Input signal averaging time</translation>
    </message>
    <message>
        <source>Источник питания датчиков поключенных к этому входу</source>
        <translation>Power source of the sensors on this input</translation>
    </message>
    <message>
        <source>Всегда контролировать этот вход (24 часа в сутки)</source>
        <translation>Always watch this input (24 hours a day)</translation>
    </message>
    <message>
        <source> Активный входной уровень </source>
        <translation> Active input level </translation>
    </message>
    <message>
        <source>Верхняя граница</source>
        <translation>Upper border</translation>
    </message>
    <message>
        <source>Нижняя граница</source>
        <translation>Lower border</translation>
    </message>
    <message>
        <source>Минимальное значение</source>
        <translation>Minimum value</translation>
    </message>
    <message>
        <source>Максимальное значение</source>
        <translation>Maximum value</translation>
    </message>
    <message>
        <source>минимум</source>
        <translation>at least</translation>
    </message>
    <message>
        <source>активизации за время</source>
        <translation>activations within</translation>
    </message>
    <message>
        <source>В одной охранной сессии формировать тревожные события</source>
        <translation>Alarms in one guard session</translation>
    </message>
    <message>
        <source>Не переходить в режим Охрана при активном состоянии входа</source>
        <translation>Do not arm while the input is active</translation>
    </message>
    <message>
        <source>Все реле/выходы управляются</source>
        <translation>All relays/outputs are controlled</translation>
    </message>
    <message>
        <source>Задержка формирования тревожного события и управления реле при активизации входа</source>
        <translation>Delay of the alarm and relay control after the input activates</translation>
    </message>
    <message>
        <source>Время восстановления опроса входа  после возникновения тревожного события, Мин</source>
        <translation>Input polling resumes after an alarm in, min</translation>
    </message>
    <message>
        <source>Установить голосовое соединение для связи через внешнее переговорное устройство, по номеру </source>
        <translation>Make a voice call through the external intercom to the number </translation>
    </message>
    <message>
        <source> При переходе в акт. сост. </source>
        <translation> On change to active </translation>
    </message>
    <message>
        <source> При переходе в пасс. сост. </source>
        <translation> On change to passive </translation>
    </message>
    <message>
        <source>Отправить GPS информацию</source>
        <translation>Send GPS information</translation>
    </message>
    <message>
        <source> Калибровочное значение хода часов </source>
        <translation> Clock rate calibration </translation>
    </message>
    <message>
        <source> Тип резервной батареи </source>
        <translation> Backup battery type </translation>
    </message>
    <message>
        <source>Разрешено входить в режим обновления микропрограммы GSM модуля</source>
        <translation>Allow entering the GSM module firmware update mode</translation>
    </message>
    <message>
        <source>Не проверять CRC при считывании ключей TouchMemory</source>
        <translation>Do not check the CRC when reading TouchMemory keys</translation>
    </message>
    <message>
        <source>Разрешено</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Сценарий №</source>
        <translation>Scenario No.</translation>
    </message>
    <message>
        <source>ЦИКЛ</source>
        <translation>CYCLE</translation>
    </message>
    <message>
        <source>ВЫС</source>
        <translation>HIGH</translation>
    </message>
    <message>
        <source>НИЗ</source>
        <translation>LOW</translation>
    </message>
    <message>
        <source>без ограничения</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source>не более 1 раза</source>
        <translation>at most once</translation>
    </message>
    <message>
        <source>не более 3 раз</source>
        <translation>at most 3 times</translation>
    </message>
    <message>
        <source>не более 7 раз</source>
        <translation>at most 7 times</translation>
    </message>
</context>
<context>
    <name>FieldSearch</name>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Найти параметр по названию, странице или значению (Ctrl+F)</source>
        <translation>Find a parameter by name, page or value (Ctrl+F)</translation>
    </message>
</context>
<context>
    <name>GeneralPanel</name>
    <message>
        <source>Административный пароль необходим для использования расширенного набора команд через SMS, а так же для защиты конфигурации устройства от модификации. После процедуры установки, запись и чтение конфигурации будут невозможны, без указания этого пароля. Действие нового пароля начнется с момента повторного запуска конфигуратора. Будьте внимательны, в случае утраты пароля его отмена возможна с помощью длительной процедуры, около 30 минут, при этом ранее настроенная конфигурация будет очищена, все параметры сбросятся к заводским. Этот пароль не сохраняется в файле конфигурации его нужно будет вводить при каждом запуске программы.</source>
        <translation>The administrative password is needed for the extended set of SMS commands and protects the device&apos;s configuration from changes. Once it is set, the configuration cannot be written or read without it. A new password takes effect when the configurator is started again. Take care: a lost password can only be cleared by a long procedure of about 30 minutes that also erases the configuration and returns every parameter to its factory value. The password is not saved in the configuration file: enter it at every start of the program.</translation>
    </message>
    <message>
        <source>МТС</source>
        <translation>MTS</translation>
    </message>
    <message>
        <source>Баланс:</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>Билайн</source>
        <translation>Beeline</translation>
    </message>
    <message>
        <source>Баланс </source>
        <translation>Balance </translation>
    </message>
    <message>
        <source>Мегафон</source>
        <translation>MegaFon</translation>
    </message>
    <message>
        <source>Теле 2</source>
        <translation>Tele2</translation>
    </message>
    <message>
        <source>Использовать административный пароль</source>
        <translation>Use administrative password</translation>
    </message>
    <message>
        <source>Административный пароль</source>
        <translation>Administrative password</translation>
    </message>
    <message>
        <source>Пароль SMS управления</source>
        <translation>SMS control password</translation>
    </message>
    <message>
        <source>Пароль DTMF управления</source>
        <translation>DTMF control password</translation>
    </message>
    <message>
        <source>PIN-код SIM карты</source>
        <translation>SIM card PIN</translation>
    </message>
    <message>
        <source>Номер SMS центра</source>
        <translation>SMS centre number</translation>
    </message>
    <message>
        <source>Адрес в сети Modbus</source>
        <translation>Modbus network address</translation>
    </message>
    <message>
        <source>Всегда подтверждать выполнение SMS команды</source>
        <translation>Always confirm that an SMS command was carried out</translation>
    </message>
    <message>
        <source>SMS управление только с телефонов из списка</source>
        <translation>SMS control only from phones of the list</translation>
    </message>
    <message>
        <source>DTMF управление только с телефонов из списка</source>
        <translation>DTMF control only from phones of the list</translation>
    </message>
    <message>
        <source>Не выполнять SMS команды старше</source>
        <translation>Ignore SMS commands older than</translation>
    </message>
    <message>
        <source>Пауза между соединениями, сек.</source>
        <translation>Pause between connections, s</translation>
    </message>
    <message>
        <source> Тип модемного соединения для исходящих вызовов </source>
        <translation> Modem connection type for outgoing calls </translation>
    </message>
    <message>
        <source>Идентификатор</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source> Пароли и управление </source>
        <translation> Passwords and control </translation>
    </message>
    <message>
        <source>Порядок дозвона по соединениям</source>
        <translation>Order of dialling the connections</translation>
    </message>
    <message>
        <source> Запрос баланса </source>
        <translation> Balance request </translation>
    </message>
    <message>
        <source>USSD команда</source>
        <translation>USSD command</translation>
    </message>
    <message>
        <source>Ключевое слово</source>
        <translation>Keyword</translation>
    </message>
    <message>
        <source>Порог баланса</source>
        <translation>Alarm threshold</translation>
    </message>
    <message>
        <source>Период запроса, ч.</source>
        <translation>Request period, h</translation>
    </message>
    <message>
        <source> Предустановленные шаблоны </source>
        <translation> Presets </translation>
    </message>
    <message>
        <source>Баланс запрашивается USSD командой с заданным периодом. Если сумма, следующая в ответе оператора за ключевым словом, не больше порога, контроллер сообщит о низком балансе. Период 0 отключает запрос.</source>
        <translation>The balance is requested with a USSD command at the given period. If the amount that follows the keyword in the operator&apos;s answer is at or below the threshold, the controller reports a low balance. Period 0 turns the request off.</translation>
    </message>
</context>
<context>
    <name>GprsPanel</name>
    <message>
        <source>Точка доступа (APN)</source>
        <translation>Access point (APN)</translation>
    </message>
    <message>
        <source>Имя пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Первичный DNS сервер</source>
        <translation>Primary DNS server</translation>
    </message>
    <message>
        <source>Вторичный DNS сервер</source>
        <translation>Secondary DNS server</translation>
    </message>
    <message>
        <source> Подключение к серверу </source>
        <translation> Connection to the server </translation>
    </message>
    <message>
        <source>Всегда подключен к серверу</source>
        <translation>Always connected to the server</translation>
    </message>
    <message>
        <source>Подключаться периодически или по событию</source>
        <translation>Connect periodically or on an event</translation>
    </message>
    <message>
        <source>Подключаться по событию</source>
        <translation>Connect on an event</translation>
    </message>
    <message>
        <source>Значения по умолчанию</source>
        <translation>Default values</translation>
    </message>
    <message>
        <source>Период подключения к серверу, [5:1260] Мин.</source>
        <translation>Server connection period, [5:1260] min</translation>
    </message>
    <message>
        <source>Длительность соединения, [0:30] Мин.</source>
        <translation>Connection time, [0:30] min</translation>
    </message>
    <message>
        <source>Период PINGа, [1:30] Мин.</source>
        <translation>PING period, [1:30] min</translation>
    </message>
    <message>
        <source>Количество попыток подключения</source>
        <translation>Number of connection attempts</translation>
    </message>
    <message>
        <source>При недоступности сервера, прекратить попытки подключения на время, [5:1260] Мин.</source>
        <translation>When the server is unreachable, stop connecting for, [5:1260] min</translation>
    </message>
    <message>
        <source>Снять данные с передачи, если не переданны за</source>
        <translation>Drop data not sent within</translation>
    </message>
    <message>
        <source> Мин.</source>
        <translation> Min.</translation>
    </message>
</context>
<context>
    <name>InputPagePanel</name>
    <message>
        <source>Тип входа</source>
        <translation>Input type</translation>
    </message>
    <message>
        <source>Название входа</source>
        <translation>Input name</translation>
    </message>
    <message>
        <source>Название активного состояния входа</source>
        <translation>Name of the active state</translation>
    </message>
    <message>
        <source>Название пассивного состояния входа</source>
        <translation>Name of the passive state</translation>
    </message>
    <message>
        <source>Время усреднения входного сгнала</source>
        <translation>Input signal averaging time</translation>
    </message>
    <message>
        <source>Источник питания датчиков поключенных к этому входу</source>
        <translation>Power source of the sensors on this input</translation>
    </message>
    <message>
        <source>Всегда контролировать этот вход (24 часа в сутки)</source>
        <translation>Always watch this input (24 hours a day)</translation>
    </message>
    <message>
        <source> Активный входной уровень </source>
        <translation> Active input level </translation>
    </message>
    <message>
        <source> Границы тревожной зоны </source>
        <translation> Alarm zone borders </translation>
    </message>
    <message>
        <source>Верхняя граница</source>
        <translation>Upper border</translation>
    </message>
    <message>
        <source>Текущее значение</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>Нижняя граница</source>
        <translation>Lower border</translation>
    </message>
    <message>
        <source>0 В</source>
        <translation>0 V</translation>
    </message>
    <message>
        <source>Минимальное значение</source>
        <translation>Minimum value</translation>
    </message>
    <message>
        <source>Максимальное значение</source>
        <translation>Maximum value</translation>
    </message>
    <message>
        <source> Фильтр ложных тревожных событий </source>
        <translation> False alarm filter </translation>
    </message>
    <message>
        <source>Формировать тревожное событие, когда зафиксированно</source>
        <translation>Raise an alarm when registered</translation>
    </message>
    <message>
        <source>минимум</source>
        <translation>at least</translation>
    </message>
    <message>
        <source>активизации за время</source>
        <translation>activations within</translation>
    </message>
    <message>
        <source>В одной охранной сессии формировать тревожные события</source>
        <translation>Alarms in one guard session</translation>
    </message>
    <message>
        <source>Не переходить в режим Охрана при активном состоянии входа</source>
        <translation>Do not arm while the input is active</translation>
    </message>
    <message>
        <source> Действия при возникновении тревожного события </source>
        <translation> Actions on an alarm </translation>
    </message>
    <message>
        <source>Отправить голосовое и/или SMS оповещение в соответсвии с настройками каждого соединения</source>
        <translation>Send voice and/or SMS notification as each connection is set up</translation>
    </message>
    <message>
        <source>Все реле/выходы управляются</source>
        <translation>All relays/outputs are controlled</translation>
    </message>
    <message>
        <source>Задержка формирования тревожного события и управления реле при активизации входа</source>
        <translation>Delay of the alarm and relay control after the input activates</translation>
    </message>
    <message>
        <source>Время восстановления опроса входа  после возникновения тревожного события, Мин</source>
        <translation>Input polling resumes after an alarm in, min</translation>
    </message>
    <message>
        <source>Установить голосовое соединение для связи через внешнее переговорное устройство, по номеру </source>
        <translation>Make a voice call through the external intercom to the number </translation>
    </message>
    <message>
        <source> При переходе в акт. сост. </source>
        <translation> On change to active </translation>
    </message>
    <message>
        <source> При переходе в пасс. сост. </source>
        <translation> On change to passive </translation>
    </message>
    <message>
        <source>Отправить GPS информацию</source>
        <translation>Send GPS information</translation>
    </message>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
    <message>
        <source>В</source>
        <translation>U</translation>
    </message>
</context>
<context>
    <name>InputsGeneralPanel</name>
    <message>
        <source>10VS → датчик → IN1 … IN14</source>
        <translation>10VS → sensor → IN1 … IN14</translation>
    </message>
    <message>
        <source>GND → контакт → IN</source>
        <translation>GND → contact → IN</translation>
    </message>
    <message>
        <source>Входы - общие параметры</source>
        <translation>Inputs - general parameters</translation>
    </message>
    <message>
        <source> Порт питания датчиков (10VS) </source>
        <translation> Sensor power port (10VS) </translation>
    </message>
    <message>
        <source>Время восстановления опроса входов после подачи питания</source>
        <translation>Input polling resumes after power is applied after</translation>
    </message>
    <message>
        <source> Питание по шлейфу со сбросом </source>
        <translation> Loop power with reset </translation>
    </message>
    <message>
        <source>Время снятия питания в случае формирования тревоги от любого ассоциированного входа</source>
        <translation>Power-off time after an alarm from any associated input</translation>
    </message>
    <message>
        <source> Включение устройства </source>
        <translation> Power-up </translation>
    </message>
    <message>
        <source>Задержка опроса входов при включении или при выходе из режима пониженного потребления</source>
        <translation>Input polling delay at power-up or when leaving low-power mode</translation>
    </message>
</context>
<context>
    <name>InterfaceTexts</name>
    <message>
        <source>Программа уже запущена</source>
        <translation>The program is already running</translation>
    </message>
    <message>
        <source>Конфигуратор GSM контроллера ZEL470</source>
        <translation>Configurator of the GSM controller ZEL470</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Сохранение конфигурации</source>
        <translation>Saving the configuration</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл
%1: %2</source>
        <translation>Cannot save the file
%1: %2</translation>
    </message>
</context>
<context>
    <name>MainWindowActions</name>
    <message>
        <source>Установить стандартную конфигурацию</source>
        <translation>Load default configuration</translation>
    </message>
    <message>
        <source>Открыть файл конфигурации</source>
        <translation>Open configuration file</translation>
    </message>
    <message>
        <source>Сохранить текущую конфигурацию в файл</source>
        <translation>Save current configuration to file</translation>
    </message>
    <message>
        <source>Программировать</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Загрузить конфигурацию в контроллер и перезапустить</source>
        <translation>Write the configuration to the controller and restart it</translation>
    </message>
    <message>
        <source>Считать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Считать конфигурацию контроллера</source>
        <translation>Read the controller&apos;s configuration</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Сравнить текущую конфигурацию с конфигурацией контроллера</source>
        <translation>Compare the current configuration with the controller&apos;s</translation>
    </message>
    <message>
        <source>Реконфигурировать</source>
        <translation>Reconfigure</translation>
    </message>
    <message>
        <source>Загрузить конфигурацию в контроллер, без перезапуска</source>
        <translation>Write the configuration to the controller without a restart</translation>
    </message>
    <message>
        <source>Перезапустить</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Перезапустить контроллер</source>
        <translation>Restart the controller</translation>
    </message>
    <message>
        <source>Считать IMEI контроллера в буфер обмена</source>
        <translation>Copy controller IMEI to clipboard</translation>
    </message>
    <message>
        <source>Восстановить заводскую конфигурацию</source>
        <translation>Restore factory configuration</translation>
    </message>
    <message>
        <source>COM порт...</source>
        <translation>COM port...</translation>
    </message>
    <message>
        <source>Настройка COM порта</source>
        <translation>COM port settings</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Открыть файл конфигурации...</source>
        <translation>Open configuration file...</translation>
    </message>
    <message>
        <source>Сохранить текущую конфигурацию в файл...</source>
        <translation>Save current configuration to file...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Контроллер</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Считать конфигурацию</source>
        <translation>Read configuration</translation>
    </message>
    <message>
        <source>Сравнить конфигурацию</source>
        <translation>Compare configuration</translation>
    </message>
    <message>
        <source>Пакетное программирование...</source>
        <translation>Batch programming...</translation>
    </message>
    <message>
        <source>Перезапустить (Системный сброс)</source>
        <translation>Restart (system reset)</translation>
    </message>
    <message>
        <source>Управляющие телефоны...</source>
        <translation>Control phones...</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл
%1: %2</source>
        <translation>Cannot save the file
%1: %2</translation>
    </message>
    <message>
        <source>Файл уже существует, заменить?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Найти параметр...</source>
        <translation>Find parameter...</translation>
    </message>
    <message>
        <source>Сравнить с файлом...</source>
        <translation>Compare with file...</translation>
    </message>
    <message>
        <source>Отличия от заводской конфигурации</source>
        <translation>Differences from the factory configuration</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Открытие файла конфигурации</source>
        <translation>Opening a configuration file</translation>
    </message>
    <message>
        <source>Сохранение конфигурации</source>
        <translation>Saving the configuration</translation>
    </message>
    <message>
        <source>Файлы конфигурации (*.cnt)</source>
        <translation>Configuration files (*.cnt)</translation>
    </message>
    <message>
        <source>Паспорт конфигурации...</source>
        <translation>Configuration passport...</translation>
    </message>
</context>
<context>
    <name>MainWindowDevice</name>
    <message>
        <source>Восстановить заводскую конфигурацию контроллера? Текущая конфигурация контроллера будет стёрта.</source>
        <translation>Restore the controller&apos;s factory configuration? The controller&apos;s current configuration will be erased.</translation>
    </message>
    <message>
        <source>Считать конфигурацию</source>
        <translation>Read configuration</translation>
    </message>
    <message>
        <source>Восстановить заводскую конфигурацию</source>
        <translation>Restore factory configuration</translation>
    </message>
</context>
<context>
    <name>MainWindowPages</name>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Различия с контроллером</source>
        <translation>Differences from the controller</translation>
    </message>
    <message>
        <source>Сравнение с файлом</source>
        <translation>Comparing with a file</translation>
    </message>
    <message>
        <source>Различия с файлом </source>
        <translation>Differences from the file </translation>
    </message>
    <message>
        <source>Отличия от заводской конфигурации</source>
        <translation>Differences from the factory configuration</translation>
    </message>
    <message>
        <source>Выбор файла для сравнения</source>
        <translation>Choose a file to compare with</translation>
    </message>
</context>
<context>
    <name>MainWindowRegistry</name>
    <message>
        <source>Журнал контроллеров...</source>
        <translation>Controller registry...</translation>
    </message>
    <message>
        <source>Журнал контроллеров</source>
        <translation>Controller registry</translation>
    </message>
    <message>
        <source>Файл журнала, postgresql://пользователь@сервер:порт/база или none:</source>
        <translation>Registry file, postgresql://user@host:port/database or none:</translation>
    </message>
    <message>
        <source>Объект: %1</source>
        <translation>Site: %1</translation>
    </message>
    <message>
        <source>последняя запись прервана %1</source>
        <translation>last write interrupted %1</translation>
    </message>
    <message>
        <source>Различий нет</source>
        <translation>No differences</translation>
    </message>
</context>
<context>
    <name>Masks</name>
    <message>
        <source>0000 Мин.; </source>
        <translation>0000 Mi\n.; </translation>
    </message>
</context>
<context>
    <name>Observation</name>
    <message>
        <source>Журнал обмена...</source>
        <translation>Traffic log...</translation>
    </message>
    <message>
        <source>Графики...</source>
        <translation>Plots...</translation>
    </message>
    <message>
        <source>Журнал обмена</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>Невозможно открыть файл журнала обмена: %1</source>
        <translation>Cannot open the traffic log file: %1</translation>
    </message>
</context>
<context>
    <name>OutputPanel</name>
    <message>
        <source>Часы, планировщик задач</source>
        <translation>Clock, task scheduler</translation>
    </message>
    <message>
        <source>[Питание, температура...]</source>
        <translation>[Power, temperature...]</translation>
    </message>
    <message>
        <source>Вход [Arm In]</source>
        <translation>Input [Arm In]</translation>
    </message>
    <message>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>В </source>
        <translation>At </translation>
    </message>
    <message>
        <source> в указанные дни недели, строка № </source>
        <translation> on the given days of the week, row No. </translation>
    </message>
    <message>
        <source>При вскрытии корпуса</source>
        <translation>When the case is opened</translation>
    </message>
    <message>
        <source>При превышении температуры выше </source>
        <translation>When the temperature rises above </translation>
    </message>
    <message>
        <source>При падении температуры ниже </source>
        <translation>When the temperature falls below </translation>
    </message>
    <message>
        <source>При начале обратного отсчета</source>
        <translation>When the countdown starts</translation>
    </message>
    <message>
        <source>При переходе в режим ОХРАНА</source>
        <translation>On change to ARMED</translation>
    </message>
    <message>
        <source>При переходе в режим НАБЛЮДЕНИЕ</source>
        <translation>On change to OBSERVATION</translation>
    </message>
    <message>
        <source>При переходе в режим ЗАЩИТА</source>
        <translation>On change to PROTECTION</translation>
    </message>
    <message>
        <source>При активизации входа </source>
        <translation>When input activates: </translation>
    </message>
    <message>
        <source>При деактивизации входа </source>
        <translation>When input deactivates: </translation>
    </message>
    <message>
        <source>Реле 1</source>
        <translation>Relay 1</translation>
    </message>
    <message>
        <source>Реле 2</source>
        <translation>Relay 2</translation>
    </message>
    <message>
        <source>Выходы 1, 2</source>
        <translation>Outputs 1, 2</translation>
    </message>
    <message>
        <source>Питание</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Выходы 3, 4, 5</source>
        <translation>Outputs 3, 4, 5</translation>
    </message>
    <message>
        <source>Нагрузка</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Выходы 1 - 5: открытый коллектор, нагрузка включается между выходом и +12V.</source>
        <translation>Outputs 1 - 5: open collector, the load is connected between the output and +12V.</translation>
    </message>
    <message>
        <source>Разрешено</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Инверсия выхода</source>
        <translation>Output inversion</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Название активного состояния</source>
        <translation>Name of the active state</translation>
    </message>
    <message>
        <source>Название неактивного состояния</source>
        <translation>Name of the inactive state</translation>
    </message>
    <message>
        <source>Разрешено управлять дистанционно (DTMF, SMS, DATA)</source>
        <translation>Remote control allowed (DTMF, SMS, DATA)</translation>
    </message>
    <message>
        <source>Тип коммутации для дистанционного управления (DTMF, SMS, DATA)</source>
        <translation>Switching type for remote control (DTMF, SMS, DATA)</translation>
    </message>
</context>
<context>
    <name>PageArea</name>
    <message>
        <source>GSM контроллер ZEL470</source>
        <translation>GSM controller ZEL470</translation>
    </message>
    <message>
        <source>	Общие параметры соединений</source>
        <translation>	General connection parameters</translation>
    </message>
    <message>
        <source>		Соединение %1</source>
        <translation>		Connection %1</translation>
    </message>
    <message>
        <source>	Общие параметры GPRS</source>
        <translation>	General GPRS parameters</translation>
    </message>
    <message>
        <source>		Сервер %1</source>
        <translation>		Server %1</translation>
    </message>
    <message>
        <source>	Часы, планировщик задач</source>
        <translation>	Clock, task scheduler</translation>
    </message>
    <message>
        <source>	Питание, температура, индикация, контроль вскрытия</source>
        <translation>	Power, temperature, indication, tamper</translation>
    </message>
    <message>
        <source>	Вход [Arm In]</source>
        <translation>	Input [Arm In]</translation>
    </message>
    <message>
        <source>	Входы</source>
        <translation>	Inputs</translation>
    </message>
    <message>
        <source>		Вход %1</source>
        <translation>		Input %1</translation>
    </message>
    <message>
        <source>	Выходы</source>
        <translation>	Outputs</translation>
    </message>
    <message>
        <source>		Реле 1</source>
        <translation>		Relay 1</translation>
    </message>
    <message>
        <source>		Реле 2</source>
        <translation>		Relay 2</translation>
    </message>
    <message>
        <source>		Выход %1</source>
        <translation>		Output %1</translation>
    </message>
    <message>
        <source>		Сценарии управления</source>
        <translation>		Control scenarios</translation>
    </message>
    <message>
        <source>	Профили</source>
        <translation>	Profiles</translation>
    </message>
    <message>
        <source>		Профиль %1</source>
        <translation>		Profile %1</translation>
    </message>
    <message>
        <source>	Системные параметры</source>
        <translation>	System parameters</translation>
    </message>
    <message>
        <source>GSM контроллер </source>
        <translation>GSM controller </translation>
    </message>
</context>
<context>
    <name>PortChoice</name>
    <message>
        <source>Контроллер не найден. Подключите его или выберите порт: Настройка &gt; Порт</source>
        <translation>Controller not found. Connect it or choose a port: Settings &gt; COM port</translation>
    </message>
    <message>
        <source>(порт не выбран)</source>
        <translation>(no port chosen)</translation>
    </message>
</context>
<context>
    <name>PowerPanel</name>
    <message>
        <source> Основное питание </source>
        <translation> Main power </translation>
    </message>
    <message>
        <source>Время усреднения сигнала</source>
        <translation>Signal averaging time</translation>
    </message>
    <message>
        <source>Формировать сообщения не чаще</source>
        <translation>Report not more often than</translation>
    </message>
    <message>
        <source>Формировать сообщение при отключении</source>
        <translation>Report a power failure</translation>
    </message>
    <message>
        <source>Формировать сообщение при восстановлении</source>
        <translation>Report a power recovery</translation>
    </message>
    <message>
        <source>При падении питания</source>
        <translation>On power failure</translation>
    </message>
    <message>
        <source>При восстановлении питания</source>
        <translation>On power recovery</translation>
    </message>
    <message>
        <source> Текущее значение </source>
        <translation> Current value </translation>
    </message>
    <message>
        <source> Батарея </source>
        <translation> Battery </translation>
    </message>
    <message>
        <source>Первая граница разряда</source>
        <translation>First discharge border</translation>
    </message>
    <message>
        <source>Вторая граница разряда</source>
        <translation>Second discharge border</translation>
    </message>
    <message>
        <source>При разряде до 1-й границы</source>
        <translation>On discharge to the 1st border</translation>
    </message>
    <message>
        <source>При разряде до 2-й границы</source>
        <translation>On discharge to the 2nd border</translation>
    </message>
    <message>
        <source>Формировать сообщение при разряде до первой границы</source>
        <translation>Report a discharge to the first border</translation>
    </message>
    <message>
        <source>Формировать сообщение при разряде до второй границы</source>
        <translation>Report a discharge to the second border</translation>
    </message>
    <message>
        <source> Датчик вскрытия корпуса </source>
        <translation> Case tamper switch </translation>
    </message>
    <message>
        <source>Оповещать о вскрытии корпуса устройства</source>
        <translation>Report opening of the case</translation>
    </message>
    <message>
        <source>Инверсия</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>При вскрытии устройства</source>
        <translation>When the case is opened</translation>
    </message>
    <message>
        <source> Индикация </source>
        <translation> Indication </translation>
    </message>
    <message>
        <source>Показывать прошедшую активность входов вспышками</source>
        <translation>Show past input activity with flashes</translation>
    </message>
    <message>
        <source>Выключить индикаторы In1-In8 при закрытом корпусе</source>
        <translation>Switch off indicators In1-In8 while the case is closed</translation>
    </message>
    <message>
        <source>Показывать активность входов на ArmOut в реж. ОХРАНА</source>
        <translation>Show input activity on ArmOut in ARMED mode</translation>
    </message>
    <message>
        <source> Температура системной платы </source>
        <translation> System board temperature </translation>
    </message>
    <message>
        <source>Оповещать о выходе температуры за указанные пределы</source>
        <translation>Report the temperature leaving the given range</translation>
    </message>
    <message>
        <source>Верхняя граница оповещения</source>
        <translation>Upper alarm border</translation>
    </message>
    <message>
        <source>Нижняя граница оповещения</source>
        <translation>Lower alarm border</translation>
    </message>
    <message>
        <source>При превышении</source>
        <translation>When exceeded</translation>
    </message>
    <message>
        <source>При падении ниже</source>
        <translation>When below</translation>
    </message>
    <message>
        <source>
Аккумулятор подключен</source>
        <translation>
Battery connected</translation>
    </message>
    <message>
        <source>Тестирование АКБ,
подождите (не более 1 мин.)</source>
        <translation>Testing the battery,
please wait (up to 1 min)</translation>
    </message>
    <message>
        <source>
Аккумулятор не подключен</source>
        <translation>
Battery not connected</translation>
    </message>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Текущее значение температуры не доступно</source>
        <translation>Current temperature not available</translation>
    </message>
    <message>
        <source>Текущее значение</source>
        <translation>Current value</translation>
    </message>
</context>
<context>
    <name>ProfilePanel</name>
    <message>
        <source>Профиль - это совокупность параметров объединенных в группу, которые могут быть применены одновременно по команде SMS или 
</source>
        <translation>A profile is a group of parameters that are applied together by an SMS command or 
at a time set in the task scheduler. A profile can change the temperature borders of a 
control loop remotely: the profile is then activated by its name. When a profile is activated its parameters 
replace those set before and the device goes on working with the new values. A profile can also 
switch several relays or outputs at once, if needed.</translation>
    </message>
    <message>
        <source>в указанное время, согласно настройке планировщика задач. Профиль можно использовать для дистанционного изменения границ 
</source>
        <translation>at a time set in the task scheduler. A profile can change the temperature borders 
</translation>
    </message>
    <message>
        <source>температуры в контуре регулирования, для этого профиль активизируется по имени. При активизации профиля новые параметры 
</source>
        <translation>of a control loop remotely: the profile is then activated by its name. When a profile is activated, its parameters 
</translation>
    </message>
    <message>
        <source>заменяют ранее установленные, после чего устройство начинает работать с новыми значениями. Дополнительно, профиль позволяет 
</source>
        <translation>replace those set before and the device goes on working with the new values. A profile can also 
</translation>
    </message>
    <message>
        <source>включить несколько реле или выходов одновременно, если потребуется.</source>
        <translation>switch several relays or outputs at once, if needed.</translation>
    </message>
    <message>
        <source>Название профиля</source>
        <translation>Profile name</translation>
    </message>
    <message>
        <source> Границы тревожной зоны </source>
        <translation> Alarm zone borders </translation>
    </message>
    <message>
        <source>В</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>L</translation>
    </message>
    <message>
        <source> Воздействие на реле / выходы </source>
        <translation> Action on relays / outputs </translation>
    </message>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
</context>
<context>
    <name>ProvisionDialog</name>
    <message>
        <source>ожидание контроллера</source>
        <translation>waiting for a controller</translation>
    </message>
    <message>
        <source>программирование</source>
        <translation>programming</translation>
    </message>
    <message>
        <source>ожидание отключения контроллера</source>
        <translation>waiting for the controller to be disconnected</translation>
    </message>
    <message>
        <source>Базовая конфигурация:</source>
        <translation>Base configuration:</translation>
    </message>
    <message>
        <source>Значения контроллеров (CSV):</source>
        <translation>Values of the controllers (CSV):</translation>
    </message>
    <message>
        <source>Журнал (CSV):</source>
        <translation>Journal (CSV):</translation>
    </message>
    <message>
        <source>Пароль контроллеров:</source>
        <translation>Controllers&apos; password:</translation>
    </message>
    <message>
        <source>Порты</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Имя или путь порта</source>
        <translation>Port name or path</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Ожидать подключения следующих контроллеров</source>
        <translation>Wait for further controllers</translation>
    </message>
    <message>
        <source>Перезапускать контроллеры после программирования</source>
        <translation>Restart the controllers after programming</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Сведения</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Базовая конфигурация</source>
        <translation>Base configuration</translation>
    </message>
    <message>
        <source>Конфигурация (*.cnt *.txt);;Все файлы (*)</source>
        <translation>Configuration (*.cnt *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Значения контроллеров</source>
        <translation>Values of the controllers</translation>
    </message>
    <message>
        <source>CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Укажите файл базовой конфигурации.</source>
        <translation>Choose the base configuration file.</translation>
    </message>
    <message>
        <source>Отметьте хотя бы один порт.</source>
        <translation>Tick at least one port.</translation>
    </message>
    <message>
        <source>... и ещё %1</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>Остановка после текущих контроллеров...</source>
        <translation>Stopping after the current controllers...</translation>
    </message>
    <message>
        <source>Запрограммировано: %1, ошибок: %2</source>
        <translation>Programmed: %1, errors: %2</translation>
    </message>
    <message>
        <source>Пакетное программирование</source>
        <translation>Batch programming</translation>
    </message>
    <message>
        <source>Ожидание</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Программирование</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Failed</translation>
    </message>
</context>
<context>
    <name>ProvisionPlan</name>
    <message>
        <source>невозможно открыть файл</source>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>файл больше %1 МиБ</source>
        <translation>the file is larger than %1 MiB</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>the quote is not closed</translation>
    </message>
    <message>
        <source>после закрывающей кавычки ожидается разделитель «%1»</source>
        <translation>the separator “%1” is expected after the closing quote</translation>
    </message>
    <message>
        <source>кавычка внутри значения: значение с кавычками заключается в кавычки целиком, а кавычки в нём удваиваются</source>
        <translation>a quote inside a value: a value with quotes is quoted as a whole, and the quotes in it are doubled</translation>
    </message>
    <message>
        <source>нет строки заголовка: IMEI и ключи полей</source>
        <translation>no header line: IMEI and the field keys</translation>
    </message>
    <message>
        <source>первый столбец должен называться IMEI</source>
        <translation>the first column must be named IMEI</translation>
    </message>
    <message>
        <source>пустой заголовок столбца</source>
        <translation>empty column header</translation>
    </message>
    <message>
        <source>неизвестный ключ %1</source>
        <translation>unknown key %1</translation>
    </message>
    <message>
        <source>поле %1 не входит в конфигурацию</source>
        <translation>the field %1 is not part of the configuration</translation>
    </message>
    <message>
        <source>ключ %1 повторяется (впервые в столбце %2)</source>
        <translation>the key %1 repeats (first in column %2)</translation>
    </message>
    <message>
        <source>проверка остановлена после %1 ошибок</source>
        <translation>the check stopped after %1 errors</translation>
    </message>
    <message>
        <source>в строке %1 значений, а в заголовке %2 столбцов</source>
        <translation>the line has %1 values but the header has %2 columns</translation>
    </message>
    <message>
        <source>IMEI «%1»: ожидается 15 цифр</source>
        <translation>IMEI “%1”: 15 digits expected</translation>
    </message>
    <message>
        <source>IMEI %1 повторяется (впервые в строке %2)</source>
        <translation>IMEI %1 repeats (first on line %2)</translation>
    </message>
</context>
<context>
    <name>ProvisionStation</name>
    <message>
        <source>невозможно открыть журнал %1: %2</source>
        <translation>cannot open the journal %1: %2</translation>
    </message>
    <message>
        <source>невозможно записать журнал %1: %2</source>
        <translation>cannot write the journal %1: %2</translation>
    </message>
    <message>
        <source>Контроллер IMEI %1 уже запрограммирован; ожидание следующего</source>
        <translation>The controller with IMEI %1 is already programmed; waiting for the next one</translation>
    </message>
    <message>
        <source>контроллер не сообщил IMEI</source>
        <translation>the controller did not report its IMEI</translation>
    </message>
    <message>
        <source>нет строки для IMEI %1 в файле значений</source>
        <translation>no line for IMEI %1 in the values file</translation>
    </message>
    <message>
        <source>на порту сменился контроллер (IMEI %1)</source>
        <translation>another controller is on the port (IMEI %1)</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
</context>
<context>
    <name>RegistryDock</name>
    <message>
        <source>Журнал контроллеров</source>
        <translation>Controller registry</translation>
    </message>
    <message>
        <source>Журнал контроллеров недоступен: %1; записей ожидает: %2</source>
        <translation>Controller registry unavailable: %1; records waiting: %2</translation>
    </message>
    <message>
        <source>последняя запись прервана</source>
        <translation>last write interrupted</translation>
    </message>
    <message>
        <source>Фильтр:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Объект:</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>Комментарий:</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сравнить с окном</source>
        <translation>Compare with window</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Открыть конфигурацию из журнала</source>
        <translation>Open configuration from the registry</translation>
    </message>
    <message>
        <source>Различия с конфигурацией %1 контроллера %2</source>
        <translation>Differences from configuration %1 of controller %2</translation>
    </message>
    <message>
        <source>Различия конфигураций %1 и %2 контроллера %3</source>
        <translation>Differences between configurations %1 and %2 of controller %3</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Операция</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Конфигураций</source>
        <translation>Configurations</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Конфигурация</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>неизвестно</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>известно</source>
        <translation>known</translation>
    </message>
    <message>
        <source>чтение</source>
        <translation>read</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>write</translation>
    </message>
    <message>
        <source>сравнение</source>
        <translation>compare</translation>
    </message>
    <message>
        <source>запись без перезапуска</source>
        <translation>write without restart</translation>
    </message>
    <message>
        <source>сброс</source>
        <translation>factory reset</translation>
    </message>
    <message>
        <source>перезапуск</source>
        <translation>restart</translation>
    </message>
    <message>
        <source>подготовка</source>
        <translation>provisioning</translation>
    </message>
</context>
<context>
    <name>ScenarioPanel</name>
    <message>
        <source>Включенный параметр &quot;ЦИКЛ&quot; позволяет сделать сценарий управления циклически повторяющимся. В соседней колонке вводится 
</source>
        <translation>With &quot;CYCLE&quot; ticked the control scenario repeats. The next column holds 
the number of repetitions; 0 repeats for ever, 1 is the same as no cycle.
&quot;HIGH&quot;/&quot;LOW&quot; sets the starting level of the output signal, high or low.
Pulse times are given in steps of 100 ms (10 = 1 s, 600 = 1 min, 18000 = 30 min).</translation>
    </message>
    <message>
        <source>количество повторений, значение 0 обеспечит бесконечный цикл. Значение 1 эквивалентно нециклическому сценарию.
</source>
        <translation>the number of repetitions; 0 repeats for ever, 1 is the same as no cycle.
</translation>
    </message>
    <message>
        <source>Параметр &quot;ВЫС&quot;/&quot;НИЗ&quot; задает начальный уровень выходного сигнала, соответственно высокий или низкий.
</source>
        <translation>&quot;HIGH&quot;/&quot;LOW&quot; sets the starting level of the output signal, high or low.
</translation>
    </message>
    <message>
        <source>Время импульса указывается с шагом 100 мС. (10 = 1 сек., 600 = 1 мин., 18000 = 30 мин.)</source>
        <translation>Pulse times are given in steps of 100 ms (10 = 1 s, 600 = 1 min, 18000 = 30 min).</translation>
    </message>
</context>
<context>
    <name>ServerPanel</name>
    <message>
        <source>Сервер</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Разрешен</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Тип адреса</source>
        <translation>Address type</translation>
    </message>
    <message>
        <source>Адрес сервера</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Сервер </source>
        <translation>Server </translation>
    </message>
</context>
<context>
    <name>SystemPanel</name>
    <message>
        <source>Выход 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Выход 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Выход 3</source>
        <translation>Output 3</translation>
    </message>
    <message>
        <source>Выход 4</source>
        <translation>Output 4</translation>
    </message>
    <message>
        <source>Выход 5</source>
        <translation>Output 5</translation>
    </message>
    <message>
        <source>резерв</source>
        <translation>reserve</translation>
    </message>
    <message>
        <source>Управляющие телефоны</source>
        <translation>Control phones</translation>
    </message>
    <message>
        <source>Очистить список телефонов</source>
        <translation>Clear the phone list</translation>
    </message>
    <message>
        <source>Открыть файл управляющих телефонов</source>
        <translation>Open a control phones file</translation>
    </message>
    <message>
        <source>Сохранить список управляющих телефонов в файл</source>
        <translation>Save the control phone list to a file</translation>
    </message>
    <message>
        <source>0 - выключить реле / выход</source>
        <translation>0 - switch the relay / output off</translation>
    </message>
    <message>
        <source>1 - включить реле / выход</source>
        <translation>1 - switch the relay / output on</translation>
    </message>
    <message>
        <source>S%1 - запустить сценарий %1 на реле / выходе</source>
        <translation>S%1 - run scenario %1 on the relay / output</translation>
    </message>
    <message>
        <source> -   нет воздействия</source>
        <translation> -   no action</translation>
    </message>
    <message>
        <source>Программировать</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Считать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Открыть список управляющих телефонов</source>
        <translation>Open a control phone list</translation>
    </message>
    <message>
        <source>Сохранить список управляющих телефонов</source>
        <translation>Save the control phone list</translation>
    </message>
    <message>
        <source>Файл уже существует, заменить?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Запись не распознана, она передаётся и сохраняется без изменений:
</source>
        <translation>The record is not recognised; it is written and saved unchanged:
</translation>
    </message>
    <message>
        <source>Другие действия этой записи: </source>
        <translation>Other actions of this record: </translation>
    </message>
    <message>
        <source>Нет такой клетки</source>
        <translation>No such cell</translation>
    </message>
    <message>
        <source>Строка %1: запись не распознана и не изменяется.</source>
        <translation>Row %1: the record is not recognised and is not changed.</translation>
    </message>
    <message>
        <source>Строка %1: номер «%2» не принят, допустимы только цифры и знак «+» в начале.</source>
        <translation>Row %1: number «%2» refused: only digits and a leading «+» are accepted.</translation>
    </message>
    <message>
        <source>Строка %1: номер «%2» не принят, в номере не более %3 знаков.</source>
        <translation>Row %1: number «%2» refused: a number has at most %3 characters.</translation>
    </message>
    <message>
        <source>Строка %1, %2: «%3» не принято, допустимы 0, 1, S1 - S14 или пусто.</source>
        <translation>Row %1, %2: «%3» refused: 0, 1, S1 - S14 or empty are accepted.</translation>
    </message>
    <message>
        <source>Невозможно открыть файл</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>Неизвестный формат файла</source>
        <translation>Unknown file format</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл
%1: %2</source>
        <translation>Cannot save the file
%1: %2</translation>
    </message>
    <message>
        <source>Считать управляющие телефоны</source>
        <translation>Read control phones</translation>
    </message>
    <message>
        <source>Разрешить редактирование</source>
        <translation>Allow editing</translation>
    </message>
    <message>
        <source>Системные параметры</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <source> Калибровочное значение хода часов </source>
        <translation> Clock rate calibration </translation>
    </message>
    <message>
        <source>Каждые </source>
        <translation>Every </translation>
    </message>
    <message>
        <source>секунд, </source>
        <translation>seconds, </translation>
    </message>
    <message>
        <source> Тип резервной батареи </source>
        <translation> Backup battery type </translation>
    </message>
    <message>
        <source>Разрешено входить в режим обновления микропрограммы GSM модуля</source>
        <translation>Allow entering the GSM module firmware update mode</translation>
    </message>
    <message>
        <source>Не проверять CRC при считывании ключей TouchMemory</source>
        <translation>Do not check the CRC when reading TouchMemory keys</translation>
    </message>
    <message>
        <source>Системные параметры имеют индивидуальные значения для каждого экземпляра устройства и устанавливаются при производстве. Если необходимо изменить любой из этих параметров, считайте предустановленные значения, после изменения запрограммируйте.</source>
        <translation>System parameters have individual values for every unit and are set in production. To change any of them, read the preset values, change them and program.</translation>
    </message>
    <message>
        <source>Эти значения не сохраняются в файле конфигурации и ни как не связанны с конфигурационными параметрами. Программирование доступно только из этого режима и ни как не влияет на конфигурацию прибора, так же как и конфигурирование не изменяет эти значения.</source>
        <translation>These values are not saved in the configuration file and are not related to the configuration parameters. They are programmed only from here, which does not change the device&apos;s configuration, just as configuring does not change these values.</translation>
    </message>
    <message>
        <source>Для того, что бы новые значения вступили в силу необходимо перезапустить устройство. Для этого отключите и включите питание устройства или нажмите кнопку [Перезапустить].</source>
        <translation>The new values take effect after the device restarts: switch its power off and on or press [Restart].</translation>
    </message>
    <message>
        <source>Считать системные параметры</source>
        <translation>Read system parameters</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>не распознано</source>
        <translation>not recognised</translation>
    </message>
    <message>
        <source>Список управляющих телефонов (*.pcl)</source>
        <translation>Control phone lists (*.pcl)</translation>
    </message>
    <message>
        <source>Открытие файла конфигурации</source>
        <translation>Opening a configuration file</translation>
    </message>
    <message>
        <source>Сохранение списка управляющих телефонов</source>
        <translation>Saving the control phone list</translation>
    </message>
</context>
<context>
    <name>TextCommands</name>
    <message>
        <source># ZEL470: конфигурация в виде текста; значения вида #0x… — сырые байты или биты поля</source>
        <translation># ZEL470: configuration as text; values of the form #0x… are the raw bytes or bits of a field</translation>
    </message>
    <message>
        <source>байт %1 (вне полей): %2 -&gt; %3</source>
        <translation>byte %1 (outside the fields): %2 -&gt; %3</translation>
    </message>
    <message>
        <source>Без страницы</source>
        <translation>No page</translation>
    </message>
</context>
<context>
    <name>TraceDock</name>
    <message>
        <source>Журнал обмена</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Файл журнала: %1</source>
        <translation>Log file: %1</translation>
    </message>
    <message>
        <source>Сохранение журнала обмена</source>
        <translation>Saving the traffic log</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt);;Все файлы (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл</source>
        <translation>Cannot save the file</translation>
    </message>
    <message>
        <source>Опрос монитора</source>
        <translation>Monitor polling</translation>
    </message>
    <message>
        <source>Показывать опрос контроллера монитором (в файле и при сохранении он есть всегда)</source>
        <translation>Show the live monitor polling the controller (the file and a saved log always hold it)</translation>
    </message>
    <message>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Начало журнала: %1</source>
        <translation>Log started: %1</translation>
    </message>
    <message>
        <source>Время, с</source>
        <translation>Time, s</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Meaning</translation>
    </message>
    <message>
        <source>Байты</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Секунды с миллисекундами от начала журнала</source>
        <translation>Seconds with milliseconds since the log started</translation>
    </message>
    <message>
        <source>TX — к контроллеру, RX — от контроллера, -- — событие линии</source>
        <translation>TX to the controller, RX from the controller, -- a line event</translation>
    </message>
    <message>
        <source>Код команды кадра</source>
        <translation>The frame&apos;s command code</translation>
    </message>
    <message>
        <source>Байт в кадре или событии</source>
        <translation>Bytes in the frame or event</translation>
    </message>
    <message>
        <source>Что это значит</source>
        <translation>What it means</translation>
    </message>
    <message>
        <source>Байты кадра; ** — скрытые (пароль)</source>
        <translation>The frame&apos;s bytes; ** hidden (password)</translation>
    </message>
</context>
<context>
    <name>TrendsDock</name>
    <message>
        <source>Графики</source>
        <translation>Plots</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Интервал:</source>
        <translation>Span:</translation>
    </message>
    <message>
        <source>Сохранить CSV</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>Входы:</source>
        <translation>Inputs:</translation>
    </message>
    <message>
        <source>Сохранение графиков</source>
        <translation>Saving the plots</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл</source>
        <translation>Cannot save the file</translation>
    </message>
    <message>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>1 мин</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>2 мин</source>
        <translation>2 min</translation>
    </message>
    <message>
        <source>5 мин</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 мин</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>30 мин</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1 ч</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>6 ч</source>
        <translation>6 h</translation>
    </message>
    <message>
        <source>Вся запись</source>
        <translation>Whole record</translation>
    </message>
    <message>
        <source>Уровень сигнала GSM</source>
        <translation>GSM signal level</translation>
    </message>
    <message>
        <source>Основное питание, В</source>
        <translation>Main power, V</translation>
    </message>
    <message>
        <source>Заряд аккумулятора, %</source>
        <translation>Battery charge, %</translation>
    </message>
    <message>
        <source>Температура, °C</source>
        <translation>Temperature, °C</translation>
    </message>
    <message>
        <source>Баланс</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
</context>
<context>
    <name>ZelctlMessages</name>
    <message>
        <source>Невозможно сохранить файл: %1: %2</source>
        <translation>Cannot save the file: %1: %2</translation>
    </message>
    <message>
        <source>OK: конфигурация загружена</source>
        <translation>OK: configuration loaded</translation>
    </message>
    <message>
        <source>Невозможно открыть файл: %1: %2</source>
        <translation>Cannot open the file: %1: %2</translation>
    </message>
    <message>
        <source>: невозможно открыть файл</source>
        <translation>: cannot open the file</translation>
    </message>
    <message>
        <source>: файл не является списком телефонов управления</source>
        <translation>: the file is not a list of control phones</translation>
    </message>
    <message>
        <source>и ещё %1 ошибок</source>
        <translation>and %1 more errors</translation>
    </message>
    <message>
        <source>ожидание контроллера</source>
        <translation>waiting for a controller</translation>
    </message>
    <message>
        <source>ожидание отключения контроллера</source>
        <translation>waiting for the controller to be disconnected</translation>
    </message>
    <message>
        <source>прервано сигналом %1 во время программирования</source>
        <translation>interrupted by signal %1 while programming</translation>
    </message>
    <message>
        <source>остановка после текущих контроллеров</source>
        <translation>stopping after the current controllers</translation>
    </message>
    <message>
        <source> (последняя запись прервана %1)</source>
        <translation> (last write interrupted %1)</translation>
    </message>
    <message>
        <source>%1: и ещё %2 ошибок</source>
        <translation>%1: and %2 more errors</translation>
    </message>
    <message>
        <source>Невозможно открыть файл: </source>
        <translation>Cannot open the file: </translation>
    </message>
    <message>
        <source>: файл больше %1 МиБ</source>
        <translation>: the file is larger than %1 MiB</translation>
    </message>
    <message>
        <source>неизвестный ключ %1</source>
        <translation>unknown key %1</translation>
    </message>
</context>
<context>
    <name>zel::PassportDialog</name>
    <message>
        <source>Паспорт конфигурации</source>
        <translation>Configuration passport</translation>
    </message>
    <message>
        <source>Объект:</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>Комментарий:</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <source>Оператор:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>все параметры, а не только отличающиеся от заводских</source>
        <translation>every setting, not only those that differ from the factory</translation>
    </message>
    <message>
        <source>показать пароли и коды</source>
        <translation>show passwords and codes</translation>
    </message>
    <message>
        <source>Просмотр и печать...</source>
        <translation>Preview and print...</translation>
    </message>
    <message>
        <source>Сохранить PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>паспорт</source>
        <translation>passport</translation>
    </message>
    <message>
        <source>паспорт %1</source>
        <translation>passport %1</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл: %1: %2</source>
        <translation>Cannot save the file: %1: %2</translation>
    </message>
</context>
<context>
    <name>zel::passport</name>
    <message>
        <source>Объект</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Версия аппаратной части</source>
        <translation>Hardware version</translation>
    </message>
    <message>
        <source>Версия встроенного ПО</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>Файл конфигурации</source>
        <translation>Configuration file</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Конфигуратор ZEL470, версия %1</source>
        <translation>ZEL470 configurator, version %1</translation>
    </message>
    <message>
        <source>Паспорт конфигурации контроллера ZEL470</source>
        <translation>ZEL470 controller configuration passport</translation>
    </message>
    <message>
        <source>Все параметры конфигурации.</source>
        <translation>Every setting of the configuration.</translation>
    </message>
    <message>
        <source>Параметры, отличающиеся от заводской конфигурации.</source>
        <translation>Settings that differ from the factory configuration.</translation>
    </message>
    <message>
        <source>Вход %1 «%2»: %3</source>
        <translation>Input %1 “%2”: %3</translation>
    </message>
    <message>
        <source>голос</source>
        <translation>voice</translation>
    </message>
    <message>
        <source>Соединение %1: %2 (%3)</source>
        <translation>Connection %1: %2 (%3)</translation>
    </message>
    <message>
        <source>Сервер %1: %2, порт %3</source>
        <translation>Server %1: %2, port %3</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>все входы запрещены</source>
        <translation>every input is disabled</translation>
    </message>
    <message>
        <source>Соединения</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>не используются</source>
        <translation>not used</translation>
    </message>
    <message>
        <source>Серверы</source>
        <translation>Servers</translation>
    </message>
    <message>
        <source>Телефоны управления</source>
        <translation>Control phones</translation>
    </message>
    <message>
        <source>список не прочитан</source>
        <translation>list not read</translation>
    </message>
    <message>
        <source>Ключи Touch Memory</source>
        <translation>Touch Memory keys</translation>
    </message>
    <message>
        <source>Краткая сводка</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Что</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Параметры конфигурации</source>
        <translation>Configuration settings</translation>
    </message>
    <message>
        <source>Параметры, отличающиеся от заводской конфигурации</source>
        <translation>Settings that differ from the factory configuration</translation>
    </message>
    <message>
        <source>Все параметры соответствуют заводской конфигурации.</source>
        <translation>Every setting is as in the factory configuration.</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Заводское значение</source>
        <translation>Factory value</translation>
    </message>
    <message>
        <source>Без страницы</source>
        <translation>No page</translation>
    </message>
    <message>
        <source>Список телефонов управления</source>
        <translation>Control phone list</translation>
    </message>
    <message>
        <source>Список телефонов управления не прочитан: файл конфигурации его не содержит.</source>
        <translation>The control phone list was not read: a configuration file does not hold it.</translation>
    </message>
    <message>
        <source>запись не распознана</source>
        <translation>record not recognised</translation>
    </message>
    <message>
        <source>Список пуст.</source>
        <translation>The list is empty.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Номер телефона</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Реле 1</source>
        <translation>Relay 1</translation>
    </message>
    <message>
        <source>Реле 2</source>
        <translation>Relay 2</translation>
    </message>
    <message>
        <source>Выход 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Выход 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Действия: 0 — выключить, 1 — включить, S1…S14 — выполнить сценарий, — — нет действия.</source>
        <translation>Actions: 0 switch off, 1 switch on, S1…S14 run the scenario, — no action.</translation>
    </message>
    <message>
        <source>Ключи не записаны.</source>
        <translation>No keys are stored.</translation>
    </message>
    <message>
        <source>Имя пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Код ключа</source>
        <translation>Key code</translation>
    </message>
    <message>
        <source>Режимы</source>
        <translation>Modes</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Режимы: О — охрана, Н — наблюдение.</source>
        <translation>Modes: О armed, Н observation.</translation>
    </message>
    <message>
        <source>Подписи</source>
        <translation>Signatures</translation>
    </message>
    <message>
        <source>Настройки контроллера соответствуют настоящему паспорту.</source>
        <translation>The controller is set as this passport states.</translation>
    </message>
    <message>
        <source>Установщик</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Заказчик</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>подпись</source>
        <translation>signature</translation>
    </message>
    <message>
        <source>фамилия, инициалы</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ru</source>
        <translation>en</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>не удалось построить страницы документа</source>
        <translation>the document pages could not be made</translation>
    </message>
</context>
</TS>
