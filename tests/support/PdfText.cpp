#include "support/PdfText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTransform>

#include <cmath>

namespace {

struct PdfObject
{
    QByteArray dict;
    QByteArray stream; // inflated
};

QByteArray inflate(const QByteArray& data)
{
    // qUncompress wants the size first; it grows its buffer when the guess is short.
    QByteArray sized(4, '\0');
    const quint32 guess = quint32(std::min<qsizetype>(data.size() * 8 + 1024, 1 << 26));
    sized[0] = char(guess >> 24);
    sized[1] = char(guess >> 16);
    sized[2] = char(guess >> 8);
    sized[3] = char(guess);
    return qUncompress(sized + data);
}

QHash<int, PdfObject> objects(const QByteArray& file)
{
    QHash<int, PdfObject> result;
    qsizetype at = 0;
    while (true) {
        const qsizetype found = file.indexOf(" 0 obj", at);
        if (found < 0)
            break;
        qsizetype numberStart = found;
        while (numberStart > 0 && std::isdigit(static_cast<unsigned char>(file[numberStart - 1])))
            --numberStart;
        const int id = file.mid(numberStart, found - numberStart).toInt();
        const qsizetype end = file.indexOf("endobj", found);
        if (end < 0)
            break;
        const QByteArray body = file.mid(found + 6, end - found - 6);
        PdfObject object;
        const qsizetype streamAt = body.indexOf("stream");
        if (streamAt >= 0 && body.indexOf("endstream") > streamAt) {
            object.dict = body.left(streamAt);
            qsizetype dataStart = streamAt + 6;
            if (body[dataStart] == '\r')
                ++dataStart;
            if (body[dataStart] == '\n')
                ++dataStart;
            QByteArray data = body.mid(dataStart, body.lastIndexOf("endstream") - dataStart);
            object.stream = object.dict.contains("/FlateDecode") ? inflate(data) : data;
        } else {
            object.dict = body;
        }
        result.insert(id, object);
        at = end + 6;
    }
    return result;
}

int reference(const QByteArray& dict, const QByteArray& key)
{
    const qsizetype at = dict.indexOf(key);
    if (at < 0)
        return -1;
    static const QRegularExpression ref(QStringLiteral("^\\s*(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch m = ref.match(QString::fromLatin1(dict.mid(at + key.size(), 32)));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QHash<int, QString> toUnicode(const QByteArray& cmap)
{
    QHash<int, QString> map;
    const auto hexText = [](const QString& hex) {
        QString text;
        for (int i = 0; i + 4 <= hex.size(); i += 4)
            text += QChar(hex.mid(i, 4).toUShort(nullptr, 16));
        return text;
    };
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression hexItem(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (const QString& block : text.split(QStringLiteral("beginbf")).mid(1)) {
        const QString body = block.section(QStringLiteral("endbf"), 0, 0);
        if (block.startsWith(QStringLiteral("range"))) {
            for (auto it = range.globalMatch(body); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const int from = m.captured(1).toInt(nullptr, 16);
                const int to = m.captured(2).toInt(nullptr, 16);
                const QString target = m.captured(3);
                if (target.startsWith(u'[')) {
                    int code = from;
                    for (auto items = hexItem.globalMatch(target); items.hasNext() && code <= to; ++code)
                        map.insert(code, hexText(items.next().captured(1)));
                } else {
                    const QString first = hexText(target.mid(1, target.size() - 2));
                    for (int code = from; code <= to && !first.isEmpty(); ++code)
                        map.insert(code, first.left(first.size() - 1) + QChar(first.back().unicode() + (code - from)));
                }
            }
        } else if (block.startsWith(QStringLiteral("char"))) {
            for (auto it = single.globalMatch(body); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                map.insert(m.captured(1).toInt(nullptr, 16), hexText(m.captured(2)));
            }
        }
    }
    return map;
}

// A small reader of content streams: the graphics state's matrix, text objects and the glyphs
// they show.
PdfText::Page readPage(const QByteArray& content, const QHash<int, PdfObject>& all, double height)
{
    PdfText::Page page;
    QList<QTransform> stack;
    QTransform ctm;
    QTransform tm;
    QTransform tlm;
    QHash<int, QHash<int, QString>> fonts;
    QHash<int, QString>* font = nullptr;
    QList<QByteArray> operands;
    PdfText::Piece piece;
    bool inText = false;
    const auto number = [&](int i) { return operands.value(operands.size() - i).toDouble(); };
    qsizetype i = 0;
    const qsizetype n = content.size();
    while (i < n) {
        const char c = content[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '<' && i + 1 < n && content[i + 1] != '<') {
            const qsizetype end = content.indexOf('>', i);
            operands << content.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        if (c == '/' || c == '[' || c == ']' || c == '(' ) {
            qsizetype end = i + 1;
            if (c == '(') {
                end = content.indexOf(')', i) + 1;
            } else {
                while (end < n && !std::isspace(static_cast<unsigned char>(content[end])) && content[end] != '/' &&
                       content[end] != '[' && content[end] != ']' && content[end] != '<')
                    ++end;
            }
            operands << content.mid(i, std::max<qsizetype>(end - i, 1));
            i = std::max(end, i + 1);
            continue;
        }
        qsizetype end = i;
        while (end < n && !std::isspace(static_cast<unsigned char>(content[end])) && content[end] != '/' &&
               content[end] != '<' && content[end] != '[' && content[end] != '(')
            ++end;
        if (end == i)
            end = i + 1;
        const QByteArray token = content.mid(i, end - i);
        i = end;
        bool isNumber = false;
        token.toDouble(&isNumber);
        if (isNumber) {
            operands << token;
            continue;
        }
        if (token == "q") {
            stack << ctm;
        } else if (token == "Q") {
            if (!stack.isEmpty())
                ctm = stack.takeLast();
        } else if (token == "cm" && operands.size() >= 6) {
            ctm = QTransform(number(6), number(5), number(4), number(3), number(2), number(1)) * ctm;
        } else if (token == "BT") {
            tm = tlm = QTransform();
            inText = true;
            piece = {};
        } else if (token == "ET") {
            if (inText && !piece.Text.isEmpty())
                page.Pieces << piece;
            inText = false;
        } else if (token == "Tm" && operands.size() >= 6) {
            tm = tlm = QTransform(number(6), number(5), number(4), number(3), number(2), number(1));
        } else if (token == "Td" && operands.size() >= 2) {
            tlm = QTransform::fromTranslate(number(2), number(1)) * tlm;
            tm = tlm;
        } else if (token == "Tf" && operands.size() >= 2) {
            const QByteArray name = operands[operands.size() - 2];
            const int id = name.mid(2).toInt(); // the writer names a font after its object
            if (!fonts.contains(id)) {
                const int cmap = reference(all.value(id).dict, "/ToUnicode");
                fonts.insert(id, toUnicode(all.value(cmap).stream));
            }
            font = &fonts[id];
        } else if (token == "Tj" && !operands.isEmpty() && font) {
            const QByteArray hex = operands.last().mid(1, operands.last().size() - 2);
            const QPointF at = (tm * ctm).map(QPointF(0, 0));
            if (piece.Text.isEmpty())
                piece.At = QPointF(at.x(), height - at.y());
            piece.LastX = at.x();
            for (int g = 0; g + 4 <= hex.size(); g += 4)
                piece.Text += font->value(hex.mid(g, 4).toInt(nullptr, 16), QStringLiteral("?"));
            // The writer maps the blank to a tab and ligatures to their single letters.
            piece.Text.replace(u'\t', u' ').replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
        }
        operands.clear();
    }
    return page;
}

} // namespace

QString PdfText::Page::All() const
{
    QStringList lines;
    for (const Piece& p : Pieces)
        lines << p.Text;
    return lines.join(u'\n');
}

QString PdfText::All() const
{
    QStringList pages;
    for (const Page& p : Pages)
        pages << p.All();
    return pages.join(u'\n');
}

QMap<QString, QString> PdfText::Page::AmountsByColumn(const QString& caption) const
{
    QMap<QString, QString> result;
    const Piece* line = nullptr;
    for (const Piece& p : Pieces)
        if (p.Text.startsWith(caption))
            line = &p;
    if (!line)
        return result;
    static const QRegularExpression columnNumber(QStringLiteral("^\\d{1,2}$"));
    QList<const Piece*> headers;
    for (const Piece& p : Pieces)
        if (columnNumber.match(p.Text).hasMatch() && p.At.y() < line->At.y())
            headers << &p;
    for (const Piece& p : Pieces) {
        if (&p == line || std::abs(p.At.y() - line->At.y()) > 1.0)
            continue;
        // An amount stands right-aligned in its column: its last letter is nearer to the middle
        // of its own column than to the next one's.
        const Piece* nearest = nullptr;
        const auto middle = [](const Piece* h) { return (h->At.x() + h->LastX) / 2; };
        for (const Piece* h : headers)
            if (!nearest || std::abs(middle(h) - p.LastX) < std::abs(middle(nearest) - p.LastX))
                nearest = h;
        if (nearest)
            result.insert(nearest->Text, p.Text);
    }
    return result;
}

PdfText PdfText::Read(const QString& path)
{
    PdfText text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        text.Error = file.errorString();
        return text;
    }
    const QByteArray data = file.readAll();
    const QHash<int, PdfObject> all = objects(data);
    int pagesId = -1;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it->dict.contains("/Type /Pages") || it->dict.contains("/Type/Pages"))
            pagesId = it.key();
    if (pagesId < 0) {
        text.Error = QStringLiteral("no page tree");
        return text;
    }
    const QByteArray pagesDict = all.value(pagesId).dict;
    const QByteArray kids = pagesDict.mid(pagesDict.indexOf("/Kids"));
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    const QString kidList = QString::fromLatin1(kids.left(kids.indexOf(']')));
    for (auto it = ref.globalMatch(kidList); it.hasNext();) {
        const PdfObject page = all.value(it.next().captured(1).toInt());
        double height = 0;
        static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*[\\d.]+\\s+[\\d.]+\\s+[\\d.]+\\s+([\\d.]+)"));
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(page.dict));
        if (m.hasMatch())
            height = m.captured(1).toDouble();
        const int contents = reference(page.dict, "/Contents");
        text.Pages << readPage(all.value(contents).stream, all, height);
    }
    return text;
}
