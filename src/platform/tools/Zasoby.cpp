#include "platform/tools/Zasoby.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

// The sets, by the meaning of their places. Set 2 is every grid's picture list: 0 to 9 the sort
// arrows in pairs (descending, ascending), 10 to 24 the row markers a user may choose, then the
// states a cell shows (done, error, warning, information, question, locked, sent, being edited,
// in progress, linked document, important, cancelled). Set 4 holds the buttons' glyphs (1 the
// printer, 2 the information).
const QList<QStringList>& iconSets()
{
    static const QList<QStringList> sets = {
        // 0: commands of lists and editors
        {"document-new-symbolic", "document-open-symbolic", "document-save-symbolic", "edit-delete-symbolic",
         "document-print-symbolic", "edit-find-symbolic", "view-refresh-symbolic", "go-previous-symbolic",
         "go-next-symbolic", "window-close-symbolic", "edit-copy-symbolic", "edit-paste-symbolic",
         "document-properties-symbolic", "mail-send-symbolic", "help-browser-symbolic", "document-edit-symbolic"},
        // 1: kinds of records
        {"folder-symbolic", "avatar-default-symbolic", "x-office-document-symbolic", "system-users-symbolic",
         "x-office-spreadsheet-symbolic", "x-office-calendar-symbolic", "mail-unread-symbolic",
         "accessories-calculator-symbolic", "computer-symbolic", "user-info-symbolic", "folder-documents-symbolic",
         "text-x-generic-symbolic"},
        // 2: grids: sort arrows, row markers, states shown in cells
        {"pan-down-symbolic", "pan-up-symbolic", "go-down-symbolic", "go-up-symbolic",
         "view-sort-descending-symbolic", "view-sort-ascending-symbolic", "go-bottom-symbolic", "go-top-symbolic",
         "view-sort-descending-rtl-symbolic", "view-sort-ascending-rtl-symbolic",
         "object-select-symbolic", "checkbox-checked-symbolic", "emblem-ok-symbolic", "emblem-default-symbolic",
         "radio-checked-symbolic", "media-record-symbolic", "starred-symbolic", "semi-starred-symbolic",
         "emblem-important-symbolic", "emblem-favorite-symbolic", "bookmark-new-symbolic",
         "user-bookmarks-symbolic", "mark-location-symbolic", "view-pin-symbolic", "emoji-flags-symbolic",
         "object-select-symbolic", "dialog-error-symbolic", "dialog-warning-symbolic",
         "dialog-information-symbolic", "dialog-question-symbolic", "changes-prevent-symbolic", "mail-send-symbolic",
         "document-edit-symbolic", "content-loading-symbolic", "mail-attachment-symbolic",
         "emblem-important-symbolic", "process-stop-symbolic",
         // 37 to 39 hold no picture of their own yet: the generic picture keeps their places, so that
         // 40, a declaration without a signature, keeps its number (35 and 36 also stand for the
         // other signature kinds of e-declarations).
         "text-x-generic-symbolic", "text-x-generic-symbolic", "text-x-generic-symbolic",
         "action-unavailable-symbolic"},
        // 3: navigation
        {"go-first-symbolic", "go-previous-symbolic", "go-next-symbolic", "go-last-symbolic", "go-up-symbolic",
         "go-down-symbolic", "list-add-symbolic", "list-remove-symbolic"},
        // 4: button glyphs
        {"document-open-symbolic", "document-print-symbolic", "dialog-information-symbolic", "edit-find-symbolic",
         "view-refresh-symbolic", "edit-clear-symbolic", "x-office-calendar-symbolic", "list-add-symbolic",
         "list-remove-symbolic", "edit-undo-symbolic",
         // 10 to 22 and 24 hold no glyph of their own yet: the generic picture keeps their places, so that
         // the change-history glyphs keep their numbers (23 an entry kept in the buffer, 25 an entry
         // made, 26 an entry changed, 27 an entry deleted).
         "text-x-generic-symbolic", "text-x-generic-symbolic", "text-x-generic-symbolic", "text-x-generic-symbolic",
         "text-x-generic-symbolic", "text-x-generic-symbolic", "text-x-generic-symbolic", "text-x-generic-symbolic",
         "text-x-generic-symbolic", "text-x-generic-symbolic", "text-x-generic-symbolic", "text-x-generic-symbolic",
         "text-x-generic-symbolic", "document-save-symbolic", "text-x-generic-symbolic", "document-new-symbolic",
         "document-edit-symbolic", "edit-delete-symbolic"},
        // 5: tree nodes
        {"folder-symbolic", "folder-open-symbolic", "text-x-generic-symbolic", "starred-symbolic",
         "non-starred-symbolic", "emblem-system-symbolic"},
        // 6: filters
        {"edit-find-symbolic", "view-list-symbolic", "view-filter-symbolic", "object-select-symbolic",
         "edit-clear-symbolic"},
        // 7: connection and security
        {"network-wired-symbolic", "network-offline-symbolic", "channel-secure-symbolic",
         "channel-insecure-symbolic", "changes-prevent-symbolic", "changes-allow-symbolic"},
        // 8: messages and notices
        {"mail-unread-symbolic", "mail-read-symbolic", "mail-send-symbolic", "mail-attachment-symbolic",
         "appointment-soon-symbolic", "alarm-symbolic"},
    };
    return sets;
}

// The program's icon theme, used unless the desktop names one of its own.
const QString kOwnTheme = QStringLiteral("Adwaita");

void useIconTheme()
{
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        if (!paths.contains(QStringLiteral("/usr/share/icons"))) paths.append(QStringLiteral("/usr/share/icons"));
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(kOwnTheme);
        QIcon::setFallbackThemeName(kOwnTheme);
        return true;
    }();
    (void)done;
}

// A picture the theme lacks: a rounded square with the name's first letter, in a colour of its
// own, so two such places still tell apart.
QPixmap drawnPicture(const QString& name, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromHsv(int(qHash(name) % 360), 150, 170);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font;
    font.setPixelSize(size * 11 / 16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, name.left(1).toUpper());
    return picture;
}

// The picture's own file in the program's theme at exactly this size, if the theme has one. The
// theme keeps its symbolic pictures pre-drawn as "<name>.symbolic.png", a form the theme look-up
// does not read.
QPixmap ownThemeFile(const QString& name, int size)
{
    QPixmap picture;
    for (const QString& context : {QStringLiteral("actions"), QStringLiteral("status"), QStringLiteral("places"),
                                   QStringLiteral("devices"), QStringLiteral("mimetypes"), QStringLiteral("apps"),
                                   QStringLiteral("categories"), QStringLiteral("emblems"), QStringLiteral("ui"),
                                   QStringLiteral("legacy")}) {
        for (const QString& base : QIcon::themeSearchPaths()) {
            const QString stem = base + u'/' + kOwnTheme + QStringLiteral("/%1x%1/").arg(size) + context + u'/' + name;
            for (const QString& file : {stem + QStringLiteral(".symbolic.png"), stem + QStringLiteral(".png")}) {
                if (QFileInfo::exists(file) && picture.load(file)) return picture;
            }
        }
    }
    return picture;
}

QPixmap themePicture(const QString& name, int size = TZasoby::PictureSize)
{
    // Every data module fills its lists anew; the pictures are read once per process.
    const QString key = QStringLiteral("dormo-zasoby:%1:").arg(size) + name;
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    useIconTheme();
    // In the program's own theme a picture drawn for its size is read directly: the theme look-up
    // reads the index of every theme it passes through, which at start-up costs more than the
    // pictures themselves. Another theme the user chose is asked first.
    const bool ownTheme = QIcon::themeName() == kOwnTheme;
    QPixmap picture = ownTheme ? ownThemeFile(name, size) : QPixmap();
    if (picture.isNull()) {
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull()) picture = icon.pixmap(size, size);
    }
    if (picture.isNull() && !ownTheme) picture = ownThemeFile(name, size);
    if (picture.isNull()) {
        picture = drawnPicture(name, size);
    } else if (picture.width() != size || picture.height() != size) {
        picture = picture.scaled(size, size, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

// The program's sign: an open ledger on a blue tile.
QPixmap programPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x79));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // The two pages.
    painter.setBrush(QColor(0xf4, 0xf7, 0xfb));
    // A page from the spine (x = spine) to its outer edge (x = edge), its top and bottom curved.
    auto page = [&painter](double spine, double edge) {
        const double middle = spine + (edge - spine) * 0.33;
        const double outer = spine + (edge - spine) * 0.74;
        QPainterPath path;
        path.moveTo(spine, 18);
        path.cubicTo(middle, 14, outer, 14, edge, 16);
        path.lineTo(edge, 48);
        path.cubicTo(outer, 46, middle, 46, spine, 50);
        path.closeSubpath();
        painter.drawPath(path);
    };
    page(31, 10);
    page(33, 54);
    // Ruled lines of the ledger and a green tick of a booked entry.
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x79, 150), 2));
    for (int y : {24, 30, 36, 42})
        painter.drawLine(QLineF(14, y, 27, y + 1));
    painter.setPen(QPen(QColor(0x2e, 0x9e, 0x44), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(37, 32), QPointF(42, 38), QPointF(51, 25)}));
    return picture;
}

} // namespace

QStringList TZasoby::IconNames(int set)
{
    return iconSets().value(set);
}

QList<QPixmap> TZasoby::ListaIkon(int set)
{
    QList<QPixmap> pictures;
    for (const QString& name : IconNames(set))
        pictures.append(themePicture(name));
    return pictures;
}

QPixmap TZasoby::Picture(const QString& name, int size)
{
    return themePicture(name, size);
}

namespace {

// The program's sign in its sizes, each drawn when it is first asked for (the window icon is set at
// start-up; most of its sizes are never shown).
class ZasobyProgramIconEngine final : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kSizes)
            sizes.append(QSize(side, side));
        return sizes;
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ZasobyProgramIcon"); }
    QIconEngine* clone() const override { return new ZasobyProgramIconEngine(*this); }

private:
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
    const QIcon& made()
    {
        if (m_icon.isNull())
            for (int side : kSizes)
                m_icon.addPixmap(programPicture(side));
        return m_icon;
    }
    QIcon m_icon;
};

} // namespace

QIcon TZasoby::ProgramIcon()
{
    return QIcon(new ZasobyProgramIconEngine());
}
