#include "platform/tools/LazyIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class LazyIconEngine final : public QIconEngine
{
public:
    LazyIconEngine(std::function<QIcon()> make, int size) : m_make(std::move(make)), m_size(size) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return QSize(m_size, m_size).boundedTo(size);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(m_size, m_size)}; }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("TLazyIcon"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& made()
    {
        if (m_make)
            m_icon = std::exchange(m_make, {})();
        return m_icon;
    }

    std::function<QIcon()> m_make;
    int m_size;
    QIcon m_icon;
};

} // namespace

QIcon TLazyIcon::Make(std::function<QIcon()> make, int size)
{
    return QIcon(new LazyIconEngine(std::move(make), size));
}
