#pragma once
// Messages between the programs of the family, delivered to the main window: a local socket of
// the signed-in system user, in the user's private runtime folder, that only that user can
// open. A peer of another user is dropped. Each message is one line of text,
//     <message> <first parameter> <second parameter>\n
// with decimal integers (at most 128 bytes); a line that is not exactly that, or a message the
// main window does not know, is ignored.

#include <functional>

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

struct TWindowMessage
{
    int message = 0;
    qint64 wParam = 0;
    qint64 lParam = 0;
};

// A line of the protocol read strictly; false for anything else.
bool ParseWindowMessage(const QByteArray& line, TWindowMessage& out);

class TWindowMessages : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const TWindowMessage&)>;
    explicit TWindowMessages(Handler handler, QObject* parent = nullptr);
    ~TWindowMessages() override;

    // Starts listening under the user's name; false when another instance of the program
    // already serves it (or the folder cannot be used).
    bool Listen();
    QString ServerPath() const;

    // The path of the user's socket.
    static QString SocketPath();

private:
    void accept();
    void read(QLocalSocket* socket);

    Handler m_handler;
    QLocalServer* m_server;
};
