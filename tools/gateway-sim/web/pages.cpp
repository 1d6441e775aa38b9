/*
 * Builds the site's HTML and text pages from the shared Gateway. Page wraps each body in a common
 * head, style and footer link, with titles escaped by EscapeHtml. The account page takes the user
 * and password from the program's positional query or from its own form, checks them against the
 * gateway, applies an optional recharge and shows the account again. The resend page spends one
 * unit of a per-user ResendBudget before asking the gateway to resend. The phone pages list every
 * inbox, either as self-reloading HTML or as tab-separated text.
 */
#include "gateway-sim/web/pages.h"

#include <cctype>
#include <cstdio>

#include "gateway-sim/web/query.h"

namespace gateway_sim {
namespace {

constexpr std::string_view kSiteTitle = "ORVEL - passerelle SMS locale";
constexpr int kPhonesRefreshSeconds = 3;

constexpr std::string_view kStyle =
    "<style>\n"
    "body { font-family: Verdana, Arial, sans-serif; max-width: 44em; margin: 2em auto; "
    "padding: 0 1em; color: #222; }\n"
    "h1 { color: #0b4f8a; border-bottom: 2px solid #0b4f8a; }\n"
    "table { border-collapse: collapse; } th, td { border: 1px solid #bbb; padding: .2em .6em; "
    "text-align: left; }\n"
    "th { background: #e8f0f8; }\n"
    "</style>\n";

// `refresh_seconds` above 0 makes the browser load the page again by itself.
std::string Page(std::string_view title, const std::string& body, int refresh_seconds = 0) {
    // Only a positive `refresh_seconds` adds the refresh meta tag; 0 or a negative value leaves it
    // out.
    const std::string refresh = refresh_seconds > 0 ? "<meta http-equiv=\"refresh\" content=\"" +
                                                          std::to_string(refresh_seconds) + "\">\n"
                                                    : std::string();
    // The body is inserted as given, so callers escape whatever they put into it.
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"windows-1252\">\n" + refresh +
           "<title>" + EscapeHtml(title) + "</title>\n" + std::string(kStyle) +
           "</head>\n<body>\n<h1>" + EscapeHtml(title) + "</h1>\n" + body + "<p><a href=\"/\">" +
           std::string(kSiteTitle) + "</a></p>\n</body>\n</html>\n";
}

// The user identifier and the password the account page was opened with: positional
// ("<user id>&SMS<digits>") from the program, named ("UserId=...&Password=...") from its form.
struct AccountQuery {
    std::string user_id;
    std::optional<std::string> password;
    std::optional<std::string> recharge;
};

// A query with a UserId argument is the form's, and its Password may be absent. Otherwise the text
// before the first '&' is the user id and the next field is the encoded password. With offset 10,
// "bob&SMS107108" gives user "bob" and password "ab".
AccountQuery ReadAccountQuery(std::string_view query, int offset) {
    AccountQuery result;
    const QueryArguments named = QueryArguments::Parse(query);
    if (auto user_id = named.Get("UserId")) {
        result.user_id = *user_id;
        result.password = named.Get("Password");
    } else {
        // With no '&', find returns npos and min clamps it to the query's size.
        const size_t end = std::min(query.find('&'), query.size());
        result.user_id = DecodeArgument(query.substr(0, end));
        // With no '&', end + 1 would be one past the end and substr would throw; min keeps it at
        // the size, leaving an empty rest.
        const std::string_view rest = query.substr(std::min(end + 1, query.size()));
        result.password = DecodeAccountPassword(rest.substr(0, rest.find('&')), offset);
    }
    result.recharge = named.Get("Recharge");
    return result;
}

// A field of the text listing: its tabs and line breaks become spaces.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

std::string LoginForm(std::string_view user_id) {
    return "<form method=\"get\" action=\"/cgi-bin/smsAccount.cgi\">\n"
           "<p>Identifiant : <input name=\"UserId\" value=\"" +
           EscapeHtml(user_id) +
           "\"></p>\n<p>Mot de passe : <input name=\"Password\" type=\"password\"></p>\n"
           "<p><input type=\"submit\" value=\"Voir mon compte\"></p>\n</form>\n";
}

}  // namespace

// Writes each octet, taken as unsigned so \xE9 counts as 233, plus `offset` in at least three
// decimal digits after "SMS". With offset 10, "ab" gives 107 and 108, so the result is
// "SMS107108".
std::string EncodeAccountPassword(std::string_view password, int offset) {
    std::string text = "SMS";
    for (char c : password) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%03u",
                      static_cast<unsigned>(static_cast<unsigned char>(c) + offset));
        text += digits;
    }
    return text;
}

// Reverses EncodeAccountPassword. Each group of three digits minus `offset` must fall within 1 to
// 255, otherwise the whole text is refused. With offset 10, "SMS107108" gives "ab", while
// "SMS10710" is refused because its length is not a multiple of three.
std::optional<std::string> DecodeAccountPassword(std::string_view text, int offset) {
    if (!text.starts_with("SMS"))
        return std::nullopt;
    text.remove_prefix(3);
    if (text.size() % 3 != 0)
        return std::nullopt;
    std::string password;
    for (size_t i = 0; i < text.size(); i += 3) {
        int value = 0;
        for (size_t j = i; j < i + 3; ++j) {
            if (text[j] < '0' || text[j] > '9')
                return std::nullopt;
            value = value * 10 + (text[j] - '0');
        }
        const int code = value - offset;
        if (code < 1 || code > 255)
            return std::nullopt;
        password.push_back(static_cast<char>(code));
    }
    return password;
}

// Escapes '&', '<', '>' and '"' but leaves single quotes as they are, so attributes built with it
// are written in double quotes.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

std::string RootPage() {
    return Page(kSiteTitle,
                "<p>Passerelle SMS locale : les messages envoy\xE9s n'arrivent que sur les "
                "t\xE9l\xE9phones simul\xE9s.</p>\n<ul>\n"
                "<li><a href=\"/cgi-bin/smsAccount.cgi\">Mon compte, recharger</a></li>\n"
                "<li><a href=\"/websms/resendpwd.html\">Recevoir \xE0 nouveau mon mot de "
                "passe</a></li>\n"
                "<li><a href=\"/phones\">T\xE9l\xE9phones simul\xE9s</a></li>\n</ul>\n");
}

// An empty user id shows the blank form. An unknown account, a missing password and a wrong one
// all give the same message.
std::string AccountPage(Gateway& gateway, std::string_view query, int offset) {
    constexpr std::string_view kTitle = "Mon compte";
    const AccountQuery request = ReadAccountQuery(query, offset);
    if (request.user_id.empty())
        return Page(kTitle, LoginForm(""));
    const auto account = gateway.FindAccount(request.user_id);
    if (!account || !request.password || account->password != *request.password) {
        return Page(kTitle,
                    "<p>Compte ou mot de passe incorrect.</p>\n" + LoginForm(request.user_id));
    }
    std::string notice;
    // A recharge is accepted only as 1 to 5 digits with a value from 1 to kMaxRecharge. "0050"
    // gives 50, while "123456" or "5a" is refused. A false return from AddCredits shows the same
    // error notice.
    if (request.recharge) {
        const std::string& text = *request.recharge;
        int credits = 0;
        // readable turns false at the first non-digit and stays false, which stops credits from
        // growing. Five digits at most keep credits below 100000.
        bool readable = !text.empty() && text.size() <= 5;
        for (char c : text) {
            readable = readable && c >= '0' && c <= '9';
            if (readable)
                credits = credits * 10 + (c - '0');
        }
        if (readable && credits >= 1 && credits <= kMaxRecharge &&
            gateway.AddCredits(account->user_id, credits)) {
            notice = "<p>Votre compte a \xE9t\xE9 recharg\xE9 de " + std::to_string(credits) +
                     " cr\xE9"
                     "dits.</p>\n";
        } else {
            notice = "<p>Montant de recharge incorrect (de 1 \xE0 " + std::to_string(kMaxRecharge) +
                     ").</p>\n";
        }
    }
    // Read again so the shown credits include a recharge just made; if that lookup fails, the copy
    // read earlier is shown.
    const auto current = gateway.FindAccount(account->user_id);
    const Account& shown = current ? *current : *account;
    const std::string user = EscapeHtml(shown.user_id);
    const AccountDetails& details = shown.details;
    std::string holder = details.first_name;
    // A space is added only when both names are present.
    holder += holder.empty() || details.last_name.empty() ? "" : " ";
    holder += details.last_name;
    // Hidden UserId and Password fields send the recharge back through the named branch of
    // ReadAccountQuery, which checks the login again.
    return Page(kTitle, notice + "<table>\n<tr><th>Compte</th><td id=\"user\">" + user +
                            "</td></tr>\n<tr><th>Titulaire</th><td>" + EscapeHtml(holder) +
                            "</td></tr>\n<tr><th>Portable</th><td>" +
                            EscapeHtml(details.mobile_number) +
                            "</td></tr>\n<tr><th>\xC9tat</th><td>" +
                            (shown.activated ? "activ\xE9" : "en attente d'activation") +
                            "</td></tr>\n<tr><th>Cr\xE9"
                            "dits</th><td><b id=\"credits\">" +
                            std::to_string(shown.credits) + "</b></td></tr>\n</table>\n" +
                            "<form method=\"get\" action=\"/cgi-bin/smsAccount.cgi\">\n"
                            "<input type=\"hidden\" name=\"UserId\" value=\"" +
                            user + "\">\n<input type=\"hidden\" name=\"Password\" value=\"" +
                            EscapeHtml(shown.password) +
                            "\">\n<p>Recharger de <input name=\"Recharge\" value=\"50\"> cr\xE9"
                            "dits <input type=\"submit\" value=\"Recharger\"></p>\n</form>\n");
}

// Lowers the key so "Bob" and "bob" share one count, and allows at most kMaxPasswordResends per
// user. The mutex guards used_, since the page is served on several worker threads.
bool ResendBudget::Take(std::string_view user_id) {
    std::string key(user_id);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::lock_guard lock(mutex_);
    // operator[] starts a new user's count at 0.
    int& used = used_[key];
    if (used >= kMaxPasswordResends)
        return false;
    ++used;
    return true;
}

std::string ResendPasswordPage(Gateway& gateway, ResendBudget& budget, std::string_view query) {
    constexpr std::string_view kTitle = "Renvoi du mot de passe";
    const QueryArguments named = QueryArguments::Parse(query);
    // The named UserId comes first. Otherwise a query without '=' is read positionally, so "bob&x"
    // gives "bob".
    std::string user_id = named.Text("UserId");
    if (user_id.empty() && !query.empty() && query.find('=') == std::string_view::npos)
        user_id = DecodeArgument(query.substr(0, query.find('&')));
    const std::string form =
        "<form method=\"get\" action=\"/websms/resendpwd.html\">\n"
        "<p>Identifiant : <input name=\"UserId\" value=\"" +
        EscapeHtml(user_id) +
        "\"> <input type=\"submit\" value=\"Renvoyer mon mot de passe\"></p>\n</form>\n";
    if (user_id.empty())
        return Page(kTitle, form);
    // An unknown account is refused before the budget is touched, so it uses up no count.
    if (!gateway.FindAccount(user_id))
        return Page(kTitle, "<p>Ce compte n'existe pas.</p>\n" + form);
    // The count is taken before the gateway resends, so a resend refused for lack of a valid
    // mobile number still uses one.
    if (!budget.Take(user_id))
        return Page(kTitle, "<p>Trop de demandes de renvoi du mot de passe.</p>\n");
    if (!gateway.ResendPassword(user_id))
        return Page(kTitle, "<p>Ce compte n'a pas de num\xE9ro de portable valide.</p>\n");
    return Page(kTitle,
                "<p>Votre mot de passe a \xE9t\xE9 renvoy\xE9 sur votre t\xE9l\xE9phone "
                "portable.</p>\n");
}

std::string PhonesPage(Gateway& gateway) {
    std::string body;
    const auto inboxes = gateway.AllInboxes();
    if (inboxes.empty())
        body = "<p>Aucun message re\xE7u.</p>\n";
    for (const auto& [number, messages] : inboxes) {
        body += "<h2>" + EscapeHtml(number) +
                "</h2>\n<table border=\"1\">\n"
                "<tr><th>Exp\xE9"
                "diteur</th><th>Message</th></tr>\n";
        for (const PhoneMessage& message : messages) {
            body += "<tr><td>" + EscapeHtml(message.sender) + "</td><td>" +
                    EscapeHtml(message.text) + "</td></tr>\n";
        }
        body += "</table>\n";
    }
    // Reloaded by the browser, so a password sent by the gateway shows up on its own.
    return Page("T\xE9l\xE9phones simul\xE9s",
                "<p>Les SMS que la passerelle locale a remis aux t\xE9l\xE9phones (page mise "
                "\xE0 jour toutes les " +
                    std::to_string(kPhonesRefreshSeconds) + " secondes).</p>\n" + body,
                kPhonesRefreshSeconds);
}

// Writes one line per message: number, sender and text separated by tabs. OneLine keeps every
// field free of tabs and line breaks, so each line holds exactly three fields. With no messages,
// the text is empty.
std::string PhonesText(Gateway& gateway) {
    std::string text;
    for (const auto& [number, messages] : gateway.AllInboxes()) {
        for (const PhoneMessage& message : messages) {
            text += OneLine(number) + '\t' + OneLine(message.sender) + '\t' +
                    OneLine(message.text) + '\n';
        }
    }
    return text;
}

}  // namespace gateway_sim
