#include "dormo/ksef/KSeF.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>

namespace {

// Codes are kept in eight bits; a code outside a table reads as the table's last row.
QString fromTable(const QStringList& texts, int code)
{
    return code >= 0 && code < texts.size() ? texts.at(code) : QString();
}

const QStringList& sourceNames()
{
    static const QStringList names{QStringLiteral("Ręcznie"), QStringLiteral("Plik XML"), QStringLiteral("Pontivo"),
                                   QStringLiteral("KSeF"), QStringLiteral("OCR")};
    return names;
}

const QStringList& modeCodes()
{
    static const QStringList codes{QString(),
                                   QStringLiteral("ONLINE"),
                                   QStringLiteral("OFFLINE24"),
                                   QStringLiteral("OFFLINE"),
                                   QStringLiteral("EMERGENCY"),
                                   QStringLiteral("CRITICAL ERROR"),
                                   QStringLiteral("CRITICAL FAILURE")};
    return codes;
}

} // namespace

QString KSeFZrodloDanychNazwa(int code) { return fromTable(sourceNames(), code); }

TKSeFLista& KSeFZrodlaDanychLista(TKSeFLista& list)
{
    for (int code = 0; code < sourceNames().size(); ++code)
        list.emplace_back(sourceNames().at(code), code);
    return list;
}

QString KSeFStatusKluczaTekst(int keyStatus)
{
    static const QStringList texts{QStringLiteral("Nieznany/Nie dotyczy"), QStringLiteral("Brak klucza"),
                                   QStringLiteral("Klucz niezgodny"), QStringLiteral("Klucz nieodkodowalny")};
    return fromTable(texts, keyStatus);
}

QString KSeFStatusTekst(int status, int keyStatus)
{
    switch (status) {
    case 0: return QStringLiteral("Nieznany/Nie dotyczy");
    case 1: return QStringLiteral("Niepotwierdzony (") + QLocale().toLower(KSeFStatusKluczaTekst(keyStatus)) + u')';
    case 2: return QStringLiteral("Potwierdzony");
    case 3: return QStringLiteral("Zweryfikowany");
    default: return {};
    }
}

int KSeFStatusIkona(int status, int keyStatus)
{
    switch (status) {
    case 0: return KSeFObrazki::None;
    case 1: return keyStatus >= 1 && keyStatus <= 3 ? KSeFObrazki::KeyProblem : KSeFObrazki::Unconfirmed;
    case 2: return KSeFObrazki::Confirmed;
    case 3: return KSeFObrazki::Verified;
    default: return KSeFObrazki::Unconfirmed;
    }
}

TKSeFLista& KSeFStatusyLista(TKSeFLista& list)
{
    const std::pair<int, int> choices[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {3, 0}};
    for (const auto& [status, keyStatus] : choices)
        list.emplace_back(KSeFStatusTekst(status, keyStatus), KSeFStatusKod(status, keyStatus));
    return list;
}

QString KSeFTrybKod(int mode) { return fromTable(modeCodes(), mode); }

QString KSeFTrybNazwa(int mode)
{
    static const QStringList names{QStringLiteral("<Brak>"),         QStringLiteral("KSeF Online"),
                                   QStringLiteral("KSeF Offline24"), QStringLiteral("KSeF Offline"),
                                   QStringLiteral("KSeF Awaryjny"),  QStringLiteral("KSeF Awaria całkowita"),
                                   QStringLiteral("KSeF Awaria całkowita")};
    return fromTable(names, mode);
}

int KSeFTrybIkona(int mode)
{
    switch (mode) {
    case 1: return KSeFObrazki::Online;
    case 2:
    case 3: return KSeFObrazki::Offline;
    case 4: return KSeFObrazki::Emergency;
    case 5:
    case 6: return KSeFObrazki::TotalFailure;
    default: return KSeFObrazki::None;
    }
}

int KSeFTrybZKodu(const QString& code)
{
    // Blanks and control characters around the code do not count.
    qsizetype from = 0, to = code.size();
    while (from < to && code.at(from).unicode() <= 32)
        ++from;
    while (to > from && code.at(to - 1).unicode() <= 32)
        --to;
    const QString key = QLocale().toUpper(code.mid(from, to - from));
    return int(modeCodes().indexOf(key));
}

TKSeFLista& KSeFTrybyLista(TKSeFLista& list)
{
    for (int mode = 1; mode < modeCodes().size(); ++mode)
        list.emplace_back(KSeFTrybNazwa(mode), mode);
    return list;
}

namespace {

constexpr int kSide = 16;

// A filled disc with a darker rim, the ground of most pictures.
void disc(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void tick(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
}

// An exclamation mark of the colour: a bar and a dot.
void exclamation(QPainter& p, const QColor& colour, double top, double bottom)
{
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, top), QPointF(8, bottom));
    p.drawPoint(QPointF(8, bottom + 3));
}

QImage draw(int index)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white(Qt::white);
    switch (index) {
    case KSeFObrazki::Offline: // a clock: sent later
        disc(p, QColor(240, 176, 32));
        p.setPen(QPen(white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case KSeFObrazki::Online:
        disc(p, QColor(46, 160, 67));
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        break;
    case KSeFObrazki::TotalFailure:
        disc(p, QColor(200, 40, 40));
        p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case KSeFObrazki::Emergency:
        p.setPen(QPen(QColor(170, 90, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(245, 140, 20));
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
        exclamation(p, Qt::black, 6, 9.5);
        break;
    case KSeFObrazki::Unconfirmed: { // a question mark: not known yet
        disc(p, QColor(140, 140, 140));
        QPainterPath hook;
        hook.moveTo(5.5, 6.5);
        hook.cubicTo(5.5, 3.5, 10.5, 3.5, 10.5, 6);
        hook.cubicTo(10.5, 8, 8, 8, 8, 10);
        p.setPen(QPen(white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.drawPoint(QPointF(8, 12.5));
        break;
    }
    case KSeFObrazki::Verified:
        tick(p, QColor(30, 150, 50));
        break;
    case KSeFObrazki::None: // a short grey dash: nothing to show
        p.setPen(QPen(QColor(150, 150, 150), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    case KSeFObrazki::Confirmed:
        tick(p, QColor(30, 100, 200));
        break;
    case KSeFObrazki::KeyProblem:
        disc(p, QColor(200, 40, 40));
        exclamation(p, white, 4, 8.5);
        break;
    default:
        break;
    }
    p.end();
    return image;
}

} // namespace

QPixmap KSeFObrazek(int index)
{
    // Kept as images: they outlive the application object, which pixmaps must not.
    static QHash<int, QImage> drawn;
    auto found = drawn.constFind(index);
    if (found == drawn.constEnd())
        found = drawn.insert(index, draw(index));
    return QPixmap::fromImage(*found);
}
