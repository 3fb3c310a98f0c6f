// The passport on paper: the body laid out by QTextDocument in page-high slices, each
// page framed by a running header and a numbered footer drawn around its slice.
#include "passport/passport.h"

#include "files/safe_file.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>

namespace zel::passport {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("zel::passport", text); // the context lupdate gives tr() in this namespace
}

const QString kFontFamily = QStringLiteral("DejaVu Sans");

int mm(double millimetres, int dpi)
{
    return qRound(millimetres / 25.4 * dpi);
}

int pageOf(qreal y, qreal pageHeight)
{
    return int(std::floor(y / pageHeight));
}

// The layout moves a line that crosses a page edge, but not a heading's margins, and it
// leaves a heading alone at the foot of a page: such a block starts a new page instead.
void keepBlocksWhole(QTextDocument& doc, qreal pageHeight)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QTextFrame* root = doc.rootFrame();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (QTextCursor(b).currentFrame() != root)
            continue;
        QTextBlockFormat format = b.blockFormat();
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        // Pages are cut between lines: a line is where it shows, whatever margin precedes it.
        // The bounding rectangle lays the block out again after a page break set above it.
        layout->blockBoundingRect(b);
        QTextLayout* lines = b.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        const qreal top = lines->position().y() + lines->lineAt(0).y();
        const qreal bottom = top + lines->lineAt(0).height();
        if (top < 1)
            continue;
        bool move = pageOf(top, pageHeight) != pageOf(bottom - 1, pageHeight);
        if (!move && format.headingLevel() > 0 && b.next().isValid()) {
            // A heading stays with the first line of what it heads. A table whose first row
            // does not fit starts on the next page with its column titles, so there what
            // counts is where its first row below the titles begins.
            const QTextBlock next = b.next();
            if (auto* table = qobject_cast<QTextTable*>(QTextCursor(next).currentFrame())) {
                const int row = qMin(table->format().headerRowCount(), table->rows() - 1);
                const QTextBlock first = table->cellAt(row, 0).firstCursorPosition().block();
                move = pageOf(layout->blockBoundingRect(first).top(), pageHeight) > pageOf(top, pageHeight);
            } else {
                move = pageOf(layout->blockBoundingRect(next).bottom() - 1, pageHeight) > pageOf(top, pageHeight);
            }
        }
        if (move) {
            // Text that moves takes the heading just above it along.
            QTextBlock moved = b;
            const QTextBlock previous = b.previous();
            if (format.headingLevel() == 0 && previous.isValid() && previous.blockFormat().headingLevel() > 0 &&
                QTextCursor(previous).currentFrame() == root)
                moved = previous;
            QTextBlockFormat f = moved.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(moved).setBlockFormat(f);
        }
    }
}

} // namespace

int PaintPassport(QPagedPaintDevice& device, const DeviceImage& image, const PassportInfo& info,
                  const PassportOptions& options)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 12, 15, 12),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const int dpi = device.logicalDpiY();
    const int width = device.width();
    const int headerHeight = mm(12, dpi);
    const int footerHeight = mm(10, dpi);
    const int bodyHeight = device.height() - headerHeight - footerHeight;

    QTextDocument body;
    body.documentLayout()->setPaintDevice(&device);
    body.setDocumentMargin(0);
    QFont font(kFontFamily);
    font.setPointSizeF(9);
    // A trace of letter spacing turns ligatures off, so that "ff" in a hash stays two letters
    // for whoever copies or searches the text. The face, size and spacing are the default
    // font's rather than a style: a style copies them into the format of every table cell.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    body.setDefaultFont(font);
    // With a page size the layout keeps table rows whole and repeats table headers.
    body.setPageSize(QSizeF(width, bodyHeight));
    body.setHtml(PassportBodyHtml(image, info, options));
    keepBlocksWhole(body, bodyHeight);
    const int pages = body.pageCount();

    QFont small(kFontFamily);
    small.setPointSizeF(7.5);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.05); // no ligatures, as in the body
    const QString title = tr("Паспорт конфигурации контроллера ZEL470");
    QStringList who;
    if (!info.site.trimmed().isEmpty())
        who << info.site.trimmed();
    if (!info.imei.trimmed().isEmpty())
        who << QStringLiteral("IMEI ") + info.imei.trimmed();
    const QPen rule(QColor(0x16, 0x36, 0x5c), qMax(1, mm(0.25, dpi)));
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            break;
        painter.setFont(small);
        painter.setPen(QColor(0x55, 0x55, 0x55));
        const QRect headerText(0, 0, width, headerHeight - mm(3, dpi));
        painter.drawText(headerText, Qt::AlignLeft | Qt::AlignBottom, title);
        painter.drawText(headerText, Qt::AlignRight | Qt::AlignBottom, who.join(QStringLiteral("   ")));
        painter.setPen(rule);
        painter.drawLine(0, headerHeight - mm(1.5, dpi), width, headerHeight - mm(1.5, dpi));
        const int footerTop = headerHeight + bodyHeight;
        painter.drawLine(0, footerTop + mm(1.5, dpi), width, footerTop + mm(1.5, dpi));
        painter.setPen(QColor(0x55, 0x55, 0x55));
        const QRect footerText(0, footerTop + mm(3, dpi), width, footerHeight - mm(3, dpi));
        painter.drawText(footerText, Qt::AlignRight | Qt::AlignTop, tr("Страница %1 из %2").arg(page + 1).arg(pages));
        if (!info.sha256.isEmpty())
            painter.drawText(footerText, Qt::AlignLeft | Qt::AlignTop,
                             QStringLiteral("SHA-256 ") + info.sha256.left(16) + QStringLiteral("…"));

        painter.save();
        painter.translate(0, headerHeight - page * bodyHeight);
        body.drawContents(&painter, QRectF(0, page * bodyHeight, width, bodyHeight));
        painter.restore();
    }
    painter.end();
    return pages;
}

QString WritePassportPdf(const QString& path, const DeviceImage& image, const PassportInfo& info,
                         const PassportOptions& options, int* pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int count = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setCreator(tr("Конфигуратор ZEL470, версия %1")
                              .arg(info.programVersion.isEmpty() ? ProgramVersion() : info.programVersion));
        writer.setTitle(tr("Паспорт конфигурации контроллера ZEL470") +
                        (info.site.trimmed().isEmpty() ? QString() : QStringLiteral(" — ") + info.site.trimmed()));
        count = PaintPassport(writer, image, info, options);
    }
    if (pages)
        *pages = count;
    if (count == 0)
        return tr("не удалось построить страницы документа");
    return WriteFileReplacing(path, buffer.data());
}

} // namespace zel::passport
