#include "files/config_text.h"

#include "files/config_file.h"
#include "image/configuration.h"
#include "image/field_diff.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <map>

namespace zel {

namespace {

const QString kRawSection = QStringLiteral("raw");
const QString kNoPageSection = QStringLiteral("Без страницы");

QString hexByte(std::uint8_t v)
{
    return QStringLiteral("0x") + QString::number(v, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

QString hexOffset(int offset)
{
    return QStringLiteral("0x") + QString::number(offset, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

DeviceImage factoryImage()
{
    DeviceImage image;
    BuildDefaultImage(image);
    return image;
}

// The area's entries grouped by page: pages 0..50 in order, then the ones without a page.
std::vector<std::pair<int, std::vector<const FieldEntry*>>> entriesByPage(int area)
{
    std::map<int, std::vector<const FieldEntry*>> byPage;
    for (const FieldEntry* e : fieldEntriesOfArea(area))
        byPage[e->page < 0 ? kPageCount : e->page].push_back(e);
    std::vector<std::pair<int, std::vector<const FieldEntry*>>> out;
    for (auto& [page, entries] : byPage)
        out.emplace_back(page == kPageCount ? -1 : page, std::move(entries));
    return out;
}

QString sectionName(int page)
{
    return page < 0 ? kNoPageSection : pageName(page);
}

// The raw form ("#0x" and hexadecimal digits) is written bare; a text that merely
// starts like it is quoted like any other, so that it reads back unchanged.
bool isBareRawForm(const QString& value)
{
    if (!isRawFieldText(value))
        return false;
    for (qsizetype i = 3; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

bool needsQuotes(const QString& value)
{
    if (value.isEmpty() || isBareRawForm(value))
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    for (QChar c : value)
        if (c == QLatin1Char('=') || c == QLatin1Char('#') || c == QLatin1Char('"') || c == QLatin1Char('\\')
            || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// Exactly "0x" and one to `maxDigits` hexadecimal digits: no sign, blank or second
// prefix, which a lenient number parse would let through (and wrap).
bool parseHex(const QString& text, int maxDigits, int* value)
{
    if (!text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || text.size() < 3
        || text.size() > 2 + maxDigits)
        return false;
    int v = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return false;
        v = v * 16 + digit;
    }
    *value = v;
    return true;
}

// The bytes that make a configuration valid (format byte and version text, which the
// .cnt header repeats): a raw line may not change them.
constexpr int kVersionBytesEnd = 9;

// Why a line was refused, and whether its value (rather than its key) is at fault.
struct LineRefusal {
    QString reason;
    bool atValue = false;
    LineRefusal() = default;
    LineRefusal(QString r, bool value = false) : reason(std::move(r)), atValue(value) {}
};

// A field's value read from a line, stored once every line has been read.
struct PendingStore {
    const FieldEntry* entry = nullptr;
    QString value;
    int index = 0;       // of the line or assignment, for the error
    int valueColumn = 0; // 1-based, 0 when unknown
};

// One "KEY = VALUE" (or raw "0xOFFS = 0xVV"): a raw byte goes into `image` at once, a
// field's value joins `pending`; the reason when refused.
LineRefusal applyLine(DeviceImage& image, std::vector<PendingStore>& pending, const QString& key,
                      const QString& written, bool raw, int area, QHash<QString, int>& seen, int line)
{
    auto repeated = [&](const QString& name) {
        if (seen.contains(name))
            return true;
        seen.insert(name, line);
        return false;
    };
    auto repeatedReason = [&](const QString& name) {
        return QStringLiteral("ключ %1 повторяется (впервые в строке %2)").arg(name).arg(seen.value(name));
    };
    const MemoryAreaInfo* info = findMemoryArea(area);
    if (raw) {
        int offset = 0;
        if (!parseHex(key, 6, &offset) || !info || offset < info->offset || offset >= info->offset + info->size)
            return QStringLiteral("в разделе [raw] ожидается адрес байта от %1 до %2")
                .arg(hexOffset(info ? info->offset : 0), hexOffset(info ? info->offset + info->size - 1 : 0));
        if (repeated(hexOffset(offset)))
            return repeatedReason(hexOffset(offset));
        int value = 0;
        if (!parseHex(written.trimmed(), 2, &value))
            return {QStringLiteral("значение байта: от 0x00 до 0xFF"), true};
        DeviceImage from = image;
        from.setByte(offset, std::uint8_t(value));
        DeviceImage changed = image;
        copyUnownedBits(changed, from, offset);
        if (area == 1 && offset < kVersionBytesEnd && changed.byte(offset) != factoryImage().byte(offset))
            return {QStringLiteral("байты %1–%2 хранят формат и версию конфигурации; с другим значением байта %3 "
                                   "конфигурация недействительна")
                        .arg(hexOffset(0), hexOffset(kVersionBytesEnd - 1), hexOffset(offset)),
                    true};
        image = changed;
        return {};
    }
    const FieldEntry* entry = findFieldEntry(key);
    if (!entry)
        return QStringLiteral("неизвестный ключ %1").arg(key);
    if (repeated(key))
        return repeatedReason(key);
    if (entry->field->area() != area)
        return QStringLiteral("поле %1 не входит в файл конфигурации").arg(key);
    QString value;
    QString reason;
    if (!unquoteConfigValue(written, &value, &reason))
        return {key + QStringLiteral(": ") + reason, true};
    pending.push_back({entry, value, line, 0});
    return {};
}

// Stores the pending values in catalogue order, so that a value read in the light of
// another field (an address by its type) finds that field set whatever the order of
// the lines. `ownBitsOnly`: each value changes its own field's bits and nothing else,
// repeated until the values settle, so that one line never moves another line's value
// (the text form); otherwise a value is stored as the page would store it (an
// assignment, which may carry a setting into its copies).
void storePending(DeviceImage& image, std::vector<PendingStore>& pending, bool ownBitsOnly,
                  std::vector<ConfigTextError>& errors)
{
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingStore& a, const PendingStore& b) { return a.entry < b.entry; });
    constexpr int kMaxPasses = 4;
    if (!ownBitsOnly) {
        // A value may depend on another one given in the same set (a scenario segment
        // on where the list ends): what is refused is tried again once the others are
        // stored, and refused only when no further store makes room for it.
        std::vector<const PendingStore*> left;
        for (const PendingStore& p : pending)
            left.push_back(&p);
        std::vector<QString> reasons(left.size());
        while (!left.empty()) {
            std::vector<const PendingStore*> refused;
            for (const PendingStore* p : left) {
                const FieldStoreResult r = storeFieldText(image, *p->entry, p->value);
                if (!r.ok) {
                    refused.push_back(p);
                    reasons[size_t(p - pending.data())] = r.reason;
                }
            }
            if (refused.size() == left.size())
                break;
            left = std::move(refused);
        }
        for (const PendingStore* p : left)
            errors.push_back({p->index, p->entry->key + QStringLiteral(": ") + reasons[size_t(p - pending.data())],
                              p->valueColumn});
        std::sort(errors.begin(), errors.end(),
                  [](const ConfigTextError& a, const ConfigTextError& b) { return a.line < b.line; });
        return;
    }
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const DeviceImage before = image;
        for (const PendingStore& p : pending) {
            DeviceImage stored = image;
            const FieldStoreResult r = storeFieldText(stored, *p.entry, p.value);
            if (!r.ok) {
                errors.push_back({p.index, p.entry->key + QStringLiteral(": ") + r.reason, p.valueColumn});
                continue;
            }
            if (ownBitsOnly)
                storeFieldText(image, *p.entry, fieldRawText(stored, *p.entry)); // the raw form: its bits alone
            else
                image = stored;
        }
        if (!errors.empty() || !ownBitsOnly || image == before)
            break;
    }
    std::sort(errors.begin(), errors.end(),
              [](const ConfigTextError& a, const ConfigTextError& b) { return a.line < b.line; });
}

} // namespace

QString quoteConfigValue(const QString& value)
{
    if (!needsQuotes(value))
        return value;
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

bool unquoteConfigValue(const QString& written, QString* value, QString* reason)
{
    const QString t = written.trimmed();
    if (!t.startsWith(QLatin1Char('"'))) {
        *value = t;
        return true;
    }
    QString out;
    int i = 1;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('"'))
            break;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= t.size())
            break;
        switch (t.at(i).unicode()) {
        case '"': out += QLatin1Char('"'); break;
        case '\\': out += QLatin1Char('\\'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'x': {
            bool ok = false;
            const int code = t.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok || t.mid(i + 1, 2).size() != 2) {
                *reason = QStringLiteral("после \\x нужны две шестнадцатеричные цифры");
                return false;
            }
            out += QChar(code);
            i += 2;
            break;
        }
        default:
            *reason = QStringLiteral("неизвестная последовательность \\%1 (допустимы \\\" \\\\ \\n \\r \\t \\xHH)").arg(t.at(i));
            return false;
        }
    }
    if (i >= t.size() || i != t.size() - 1) {
        *reason = i >= t.size() ? QStringLiteral("нет закрывающей кавычки")
                                : QStringLiteral("после закрывающей кавычки не должно быть текста");
        return false;
    }
    *value = out;
    return true;
}

namespace {

// The text of the given entries (all when `only` is null) and the [raw] section.
QString renderText(const DeviceImage& image, const DeviceImage& factory, int area,
                   const QSet<const FieldEntry*>* only)
{
    QString out = QStringLiteral("# ZEL470: конфигурация в виде текста; значения вида #0x… — сырые байты или биты поля\n");
    for (const auto& [page, entries] : entriesByPage(area)) {
        QString section;
        for (const FieldEntry* e : entries) {
            if (only && !only->contains(e))
                continue;
            if (!e->caption.trimmed().isEmpty())
                section += QStringLiteral("# ") + e->caption.trimmed() + QLatin1Char('\n');
            section += e->key + QStringLiteral(" = ") + quoteConfigValue(fieldExactText(image, *e)) + QLatin1Char('\n');
        }
        if (!section.isEmpty())
            out += QStringLiteral("\n[") + sectionName(page) + QStringLiteral("]\n") + section;
    }
    const std::vector<int> raw = unownedDifferences(image, factory, area);
    if (!raw.empty()) {
        out += QStringLiteral("\n[") + kRawSection + QStringLiteral("]\n");
        out += QStringLiteral("# байты, биты которых вне полей отличаются от заводской конфигурации\n");
        for (int offset : raw)
            out += hexOffset(offset) + QStringLiteral(" = ") + hexByte(image.byte(offset)) + QLatin1Char('\n');
    }
    return out;
}

// The entries a changed-only text must name: those that differ from the factory, and
// those that an earlier line would otherwise overwrite on import (a value copied into
// several records, a level that follows another field).
QSet<const FieldEntry*> changedEntries(const DeviceImage& image, const DeviceImage& factory, int area)
{
    QSet<const FieldEntry*> named;
    for (const FieldEntry* e : fieldEntriesOfArea(area))
        if (!sameFieldBits(image, factory, *e))
            named.insert(e);
    for (int pass = 0; pass < 8; ++pass) {
        DeviceImage imported = factory;
        ApplyConfigurationText(imported, renderText(image, factory, area, &named), area);
        bool added = false;
        for (const FieldEntry* e : fieldEntriesOfArea(area))
            if (!named.contains(e) && !sameFieldBits(image, imported, *e)) {
                named.insert(e);
                added = true;
            }
        if (!added)
            break;
    }
    return named;
}

} // namespace

// What a text may show of the image: never the administrative password, which a
// text written to a file would keep.
DeviceImage shownImage(const DeviceImage& source)
{
    DeviceImage image = source;
    ClearAdministrativePassword(image);
    return image;
}

QString ConfigurationToText(const DeviceImage& source, const ConfigTextOptions& options)
{
    const DeviceImage image = shownImage(source);
    const DeviceImage factory = factoryImage();
    if (!options.changedOnly)
        return renderText(image, factory, options.area, nullptr);
    const QSet<const FieldEntry*> named = changedEntries(image, factory, options.area);
    return renderText(image, factory, options.area, &named);
}

QByteArray ConfigurationToJson(const DeviceImage& source, const ConfigTextOptions& options)
{
    const DeviceImage image = shownImage(source);
    const DeviceImage factory = factoryImage();
    const QSet<const FieldEntry*> named =
        options.changedOnly ? changedEntries(image, factory, options.area) : QSet<const FieldEntry*>();
    QJsonArray fields;
    for (const auto& [page, entries] : entriesByPage(options.area))
        for (const FieldEntry* e : entries) {
            if (options.changedOnly && !named.contains(e))
                continue;
            fields.append(QJsonObject{{QStringLiteral("key"), e->key},
                                      {QStringLiteral("page"), e->page},
                                      {QStringLiteral("pageName"), sectionName(e->page)},
                                      {QStringLiteral("caption"), e->caption.trimmed()},
                                      {QStringLiteral("value"), fieldExactText(image, *e)}});
        }
    QJsonArray raw;
    for (int offset : unownedDifferences(image, factory, options.area))
        raw.append(QJsonObject{{QStringLiteral("offset"), offset}, {QStringLiteral("value"), hexByte(image.byte(offset))}});
    return QJsonDocument(QJsonObject{{QStringLiteral("fields"), fields}, {QStringLiteral("raw"), raw}})
        .toJson(QJsonDocument::Indented);
}

std::vector<ConfigTextError> ApplyConfigurationText(DeviceImage& image, const QString& text, int area)
{
    std::vector<ConfigTextError> errors;
    DeviceImage changed = image;
    QHash<QString, int> seen;
    std::vector<PendingStore> pending;
    bool raw = false;
    const QStringList lines = SplitTextLines(text);
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            raw = t.mid(1, t.size() - 2).trimmed() == kRawSection;
            continue;
        }
        // Columns count from the untrimmed line, as an editor shows them.
        const int keyColumn = int(line.indexOf(t.front())) + 1;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            errors.push_back({n + 1, QStringLiteral("ожидается КЛЮЧ = ЗНАЧЕНИЕ"), keyColumn});
            continue;
        }
        const size_t pendingBefore = pending.size();
        const LineRefusal r =
            applyLine(changed, pending, t.left(eq).trimmed(), t.mid(eq + 1), raw, area, seen, n + 1);
        int valueColumn = keyColumn + eq + 1;
        while (valueColumn - 1 < line.size() && line.at(valueColumn - 1).isSpace())
            ++valueColumn;
        if (!r.reason.isEmpty())
            errors.push_back({n + 1, r.reason, r.atValue ? valueColumn : keyColumn});
        else if (pending.size() > pendingBefore)
            pending.back().valueColumn = valueColumn;
    }
    if (errors.empty())
        storePending(changed, pending, true, errors);
    if (errors.empty())
        image = changed;
    return errors;
}

QString DecodeUtf8Text(const QByteArray& bytes, QString* text)
{
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QString decoded = QString::fromUtf8(body);
    if (decoded.toUtf8() != body)
        return QStringLiteral("файл не в кодировке UTF-8");
    *text = std::move(decoded);
    return {};
}

QString DecodeConfigText(const QByteArray& bytes, QString* text)
{
    QString decoded;
    const QString reason = DecodeUtf8Text(bytes, &decoded);
    if (!reason.isEmpty())
        return reason;
    // An empty file would silently stand for the base configuration.
    if (decoded.trimmed().isEmpty())
        return QStringLiteral("файл пуст: в нём нет ни одной строки");
    *text = std::move(decoded);
    return {};
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QString PrintableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

std::vector<ConfigTextError> ApplyAssignments(DeviceImage& image, const QStringList& assignments, int area)
{
    std::vector<ConfigTextError> errors;
    DeviceImage changed = image;
    QHash<QString, int> seen;
    std::vector<PendingStore> pending;
    for (int n = 0; n < assignments.size(); ++n) {
        const QString& a = assignments.at(n);
        const int eq = a.indexOf(QLatin1Char('='));
        const QString reason =
            eq <= 0 ? QStringLiteral("ожидается КЛЮЧ=ЗНАЧЕНИЕ")
                    : applyLine(changed, pending, a.left(eq).trimmed(), a.mid(eq + 1), false, area, seen, n + 1).reason;
        if (!reason.isEmpty())
            errors.push_back({n + 1, reason});
    }
    if (errors.empty())
        storePending(changed, pending, false, errors);
    if (errors.empty())
        image = changed;
    return errors;
}

} // namespace zel
