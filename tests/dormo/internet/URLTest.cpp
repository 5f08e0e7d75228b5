#include "dormo/internet/URL.h"

#include <gtest/gtest.h>

namespace Internet {
namespace {

TEST(URLTest, SplitsAUrlIntoItsDecodedParts)
{
    const struct
    {
        const char* url;
        int scheme;
        const char* schemeName;
        const char* user;
        const char* password;
        const char* host;
        int port;
        const char* path;
        const char* query;
        const char* fragment;
    } cases[] = {
        {"https://jan:tajne@ksef.example.pl:8443/api/upo?a=1#top", 4, "https", "jan", "tajne",
         "ksef.example.pl", 8443, "/api/upo", "a=1", "top"},
        {"http://127.0.0.1/", 3, "http", "", "", "127.0.0.1", 80, "/", "", ""},
        {"https://example.pl", 4, "https", "", "", "example.pl", 443, "", "", ""},
        // The fragment begins at the first "#": a "?" after it is the fragment's.
        {"http://h/p#top?x", 3, "http", "", "", "h", 80, "/p", "", "top?x"},
        // The query keeps its escapes, every other part is decoded.
        {"https://h/a%20b/c?x=%41b&y=%20#%41", 4, "https", "", "", "h", 443, "/a b/c", "x=%41b&y=%20", "A"},
        {"https://a%20b@h/", 4, "https", "a b", "", "h", 443, "/", "", ""},
        {"https://[::1]:81/x", 4, "https", "", "", "[::1]", 81, "/x", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const TURL url(QString::fromUtf8(c.url));
        EXPECT_EQ(url.SchemeNumber, c.scheme);
        EXPECT_EQ(url.Scheme, QString::fromUtf8(c.schemeName));
        EXPECT_EQ(url.UserName, QString::fromUtf8(c.user));
        EXPECT_EQ(url.Password, QString::fromUtf8(c.password));
        EXPECT_EQ(url.HostName, QString::fromUtf8(c.host));
        EXPECT_EQ(url.Port, c.port);
        EXPECT_EQ(url.Path, QString::fromUtf8(c.path));
        EXPECT_EQ(url.Query, QString::fromUtf8(c.query));
        EXPECT_EQ(url.Fragment, QString::fromUtf8(c.fragment));
        EXPECT_EQ(url.Url, QString::fromUtf8(c.url));
        EXPECT_FALSE(url.Modified);
    }
}

TEST(URLTest, TheEmptyUrlHasNoPartsAndComposesToNothing)
{
    TURL url{QString()};
    EXPECT_EQ(url.SchemeNumber, 0);
    EXPECT_EQ(url.Port, 0);
    for (const QString* part :
         {&url.Scheme, &url.UserName, &url.Password, &url.HostName, &url.Path, &url.Query, &url.Fragment})
        EXPECT_TRUE(part->isEmpty());
    EXPECT_EQ(url.GetURL(), QString());
    EXPECT_EQ(url.GetObjectPath(), QString());
}

TEST(URLTest, TheSameUrlGivenAgainIsNotSplitAgainEvenAfterTheQueryChanged)
{
    const QString given = QStringLiteral("https://h:8443/upo?a=1");
    TURL url(given);
    url.SetParameters(QStringLiteral("b=2"));
    EXPECT_TRUE(url.Modified);
    url.SetURL(given);
    EXPECT_EQ(url.Query, QStringLiteral("b=2"));
    EXPECT_TRUE(url.Modified);
    EXPECT_EQ(url.GetURL(), QStringLiteral("https://h:8443/upo?b=2"));
    EXPECT_FALSE(url.Modified);

    // Another URL is split, and the flag stays as it was.
    url.SetParameters(QStringLiteral("c=3"));
    url.SetURL(QStringLiteral("https://other/x?d=4"));
    EXPECT_EQ(url.HostName, QStringLiteral("other"));
    EXPECT_EQ(url.Query, QStringLiteral("d=4"));
    EXPECT_TRUE(url.Modified);
}

TEST(URLTest, ComposesTheUrlAndTheObjectPathFromEncodedParts)
{
    const struct
    {
        const char* url;
        const char* query; // given through SetParameters
        const char* composed;
        const char* objectPath;
    } cases[] = {
        {"https://h/x?a=1", "b=2", "https://h/x?b=2", "/x?b=2"},
        {"https://jan:tajne@h:8443/x#f", "q=%41", "https://jan:tajne@h:8443/x?q=%41#f", "/x?q=%41#f"},
        // An equals sign of the path is escaped; a blank of the fragment too.
        {"https://h/a=b#f%20g", "q=1", "https://h/a%3Db?q=1#f%20g", "/a%3Db?q=1#f%20g"},
        {"http://h:80/p", "", "http://h/p", "/p"},
        {"https://h/p#top?x", "k", "https://h/p?k#top?x", "/p?k#top?x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TURL url(QString::fromUtf8(c.url));
        url.SetParameters(QString::fromUtf8(c.query));
        url.Modified = true;
        EXPECT_EQ(url.GetObjectPath(), QString::fromUtf8(c.objectPath));
        EXPECT_EQ(url.GetURL(), QString::fromUtf8(c.composed));
        EXPECT_FALSE(url.Modified);
    }
}

TEST(URLTest, RefusesPartsWithCharactersTheirPlaceDoesNotAllow)
{
    const QString tail = QStringLiteral(", cześć adresu URL, zawiera niedozwolone znaki!");

    // A user name that needs encoding cannot be composed: "%" is not allowed there. The message
    // does not quote the user name.
    TURL blank(QStringLiteral("https://a%20b@h/x"));
    EXPECT_EQ(blank.GetURL(), QStringLiteral("https://a%20b@h/x"));
    blank.SetParameters(QStringLiteral("x=1"));
    try {
        blank.GetURL();
        ADD_FAILURE() << "composed";
    } catch (const URLException& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Nazwa użytkownika \"***\"") + tail);
    }
    EXPECT_TRUE(blank.Modified);

    TURL query(QStringLiteral("https://h/x?a=1"));
    try {
        query.SetParameters(QStringLiteral("a?b"));
        ADD_FAILURE() << "query taken";
    } catch (const URLException& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Zapytanie o treści \"a?b\"") + tail);
    }
    EXPECT_EQ(query.Query, QStringLiteral("a=1"));
    EXPECT_FALSE(query.Modified);

    const struct
    {
        const char* url;
        const char* message;
    } refused[] = {
        {"https://h/za%C5%BC%C3%B3%C5%82%C4%87", "Ścieżka o treści \"/zażółć\""},
        {"https://h/x#%C5%BC", "Zakładka o treści \"ż\""},
        {"https://h/a%5Bb", "Ścieżka o treści \"/a[b\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.url);
        TURL url(QString::fromUtf8(c.url));
        try {
            url.GetObjectPath();
            ADD_FAILURE() << "object path composed";
        } catch (const URLException& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.message) + tail);
        }
    }
}

TEST(URLTest, AUrlThatCannotBeSplitLeavesThePartsAsTheyWereAndIsQuotedWithoutCredentials)
{
    TURL url(QStringLiteral("https://h/x?a=1"));
    const QString tooLong =
        QStringLiteral("https://jan:tajne@h/") + QString(TURL::MaxUrlLength, QLatin1Char('x'));
    for (const QString& bad :
         {tooLong, QStringLiteral("/relative/path"), QStringLiteral("https://jan:tajne@h:99999/")}) {
        SCOPED_TRACE(bad.left(60).toStdString());
        try {
            url.SetURL(bad);
            ADD_FAILURE() << "split";
        } catch (const URLException& e) {
            EXPECT_TRUE(
                e.Message.startsWith(QStringLiteral("InternetCrackUrl: Wystąpił błąd podczas dzielenia na "
                                                    "cześci adresu URL \"")))
                << e.Message.left(200).toStdString();
            EXPECT_FALSE(e.Message.contains(QStringLiteral("tajne")));
            EXPECT_FALSE(e.Message.contains(QStringLiteral("jan")));
        }
        EXPECT_EQ(url.Url, QStringLiteral("https://h/x?a=1"));
        EXPECT_EQ(url.HostName, QStringLiteral("h"));
        EXPECT_EQ(url.Query, QStringLiteral("a=1"));
    }
}

TEST(URLTest, EncodingAndDecoding)
{
    const struct
    {
        const char* text;
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"a b", "a%20b", "a b"},
        {"line\nfeed\tand\rreturn", "line%0Afeed%09and%0Dreturn", "line\nfeed\tand\rreturn"},
        {"%41=%3D", "A%3D%3D", "A=="},
        {"100%", "100%25", "100%"},
        {"<\"|\">", "%3C%22%7C%22%3E", "<\"|\">"},
        // Nothing after "?" or "#" is touched.
        {"a b?c d", "a%20b?c d", "a b?c d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TURL::Encode(QString::fromUtf8(c.text)), QString::fromUtf8(c.encoded));
        EXPECT_EQ(TURL::Decode(QString::fromUtf8(c.encoded)), QString::fromUtf8(c.decoded));
    }
}

TEST(URLTest, MaskedHidesUserNameAndPassword)
{
    EXPECT_EQ(TURL::Masked(QStringLiteral("https://jan:tajne@h/x?a=b@c")),
              QStringLiteral("https://***:***@h/x?a=b@c"));
    EXPECT_EQ(TURL::Masked(QStringLiteral("https://jan@h/")), QStringLiteral("https://***@h/"));
    EXPECT_EQ(TURL::Masked(QStringLiteral("https://h/x?mail=a@b")), QStringLiteral("https://h/x?mail=a@b"));
    EXPECT_EQ(TURL::Masked(QStringLiteral("no url")), QStringLiteral("no url"));
}

} // namespace
} // namespace Internet
