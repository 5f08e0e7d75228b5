#include "dormo/framework/XMLViewer.h"

#include <QDomDocument>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/base/ControlColours.h"

TXmlBrowser::TXmlBrowser(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    setFont(font);
}

bool TXmlBrowser::Navigate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setPlainText(QStringLiteral("Nie można otworzyć pliku ") + path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    Show(file.readAll());
    return true;
}

void TXmlBrowser::Show(const QByteArray& content)
{
    QDomDocument document;
    if (document.setContent(content))
        setPlainText(document.toString(2));
    else
        setPlainText(QString::fromUtf8(content));
}

TFXMLViewer::TFXMLViewer(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FXMLViewer"));
    setWindowTitle(QStringLiteral("Plik XML"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    setFont(arial);
    resize(874, 630);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CppWebBrowser1 = new TXmlBrowser(this);
    CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
    layout->addWidget(CppWebBrowser1, 1);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(49);
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->addStretch(1);
    WFShortcutLabel1 = new QLabel(QStringLiteral("Esc"), Panel1);
    WFShortcutLabel1->setObjectName(QStringLiteral("WFShortcutLabel1"));
    WFShortcutLabel1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    TWFShortcutLabel::Apply(WFShortcutLabel1);
    WFBitBtn1 = new QPushButton(QStringLiteral("Zamknij"), Panel1);
    WFBitBtn1->setObjectName(QStringLiteral("WFBitBtn1"));
    WFBitBtn1->setDefault(true);
    bottom->addWidget(WFShortcutLabel1);
    bottom->addWidget(WFBitBtn1);
    layout->addWidget(Panel1);
    connect(WFBitBtn1, &QPushButton::clicked, this, [this] { done(2); });
}

void TFXMLViewer::FormKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) done(2);
}

void TFXMLViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "moc_XMLViewer.cpp"
