#pragma once
// "Plik XML": a plain modal window showing one XML file (an electronic declaration or its
// receipt), indented for reading. Callers navigate the viewer to the file and show the window.

#include <QDialog>
#include <QPlainTextEdit>

class QFrame;
class QLabel;
class QPushButton;

// The viewer: shows the file at a path, its XML indented (other text as it stands).
class TXmlBrowser : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TXmlBrowser(QWidget* parent = nullptr);
    // False when the file cannot be read (the viewer then says so).
    bool Navigate(const QString& path);
    // Shows a document held in memory (a receipt that was downloaded) the same way.
    void Show(const QByteArray& content);
};

class TFXMLViewer : public QDialog
{
    Q_OBJECT
public:
    explicit TFXMLViewer(QWidget* owner = nullptr);

    TXmlBrowser* CppWebBrowser1;
    QFrame* Panel1;
    QPushButton* WFBitBtn1;
    QLabel* WFShortcutLabel1;

    // Esc closes the window whichever control has the focus.
    void FormKeyPress(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
