/*
 * Records one use of a schedule in the desktop's recently-used list, an XBEL document, by editing
 * its text with plain string searches rather than parsing it. NoteXdgRecentFile finds the list,
 * turns the schedule's absolute path into a file URI and reads the list. WithRecentUse then adds a
 * new bookmark, or refreshes the one whose percent-decoded href matches. When the text has a shape
 * these searches cannot edit, nullopt comes back and the list is left as it was; otherwise the
 * result goes through FileReplacer.
 */
#include "files/xdg_recent.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "files/file_replace.h"

namespace qm {

namespace {

// The name-space markers are only looked for, never parsed: a list lacking either one is not
// edited.
constexpr const char* kBookmarkNs = "xmlns:bookmark=";
constexpr const char* kMimeNs = "xmlns:mime=";
// The trailing space keeps "<bookmark:applications>" and other prefixed tags from matching an
// entry's start.
constexpr const char* kOpenBookmark = "<bookmark ";
constexpr const char* kCloseBookmark = "</bookmark>";
constexpr const char* kCloseApplications = "</bookmark:applications>";
constexpr const char* kApplication = "<bookmark:application ";

std::string XmlEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        // All five predefined entities are escaped, so any value can sit between the double quotes
        // of an attribute.
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string XmlUnescape(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  // One left-to-right pass: "&amp;lt;" becomes "&lt;", not "<". Numeric references such as "&#38;"
  // are kept as they stand.
  for (std::size_t i = 0; i < text.size();) {
    bool matched = false;
    for (const auto& [entity, c] : kEntities) {
      const std::string_view e(entity);
      if (text.compare(i, e.size(), e) == 0) {
        out += c;
        i += e.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += text[i++];
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The URI with its %XX escapes decoded, so that two spellings of one file compare equal.
std::string PercentDecoded(const std::string& uri) {
  std::string out;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    // A "%" without two hex digits after it, as in "%G1", is kept literally. "%41" becomes "A",
    // and "%2f" and "%2F" decode alike.
    if (uri[i] == '%' && i + 2 < uri.size()) {
      const int high = HexValue(uri[i + 1]);
      const int low = HexValue(uri[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += uri[i];
  }
  return out;
}

// The value of attribute `name` in the start tag `tag` (unescaped); nullopt when the tag has none.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  // The leading space and the opening quote keep "modified" from matching the end of a longer
  // attribute name. Only double-quoted values are found, and the first occurrence wins.
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t begin = at + key.size();
  const std::size_t end = tag.find('"', begin);
  if (end == std::string::npos) return std::nullopt;
  return XmlUnescape(tag.substr(begin, end - begin));
}

// `tag` with attribute `name` set to `value` (escaped), replaced in place or added before the tag's end.
std::string WithAttribute(std::string tag, const std::string& name, const std::string& value) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at != std::string::npos) {
    const std::size_t begin = at + key.size();
    const std::size_t end = tag.find('"', begin);
    if (end != std::string::npos) return tag.replace(begin, end - begin, XmlEscape(value));
  }
  // The tag must end in '>'. In a self-closed tag the value goes before "/>", so <a x="1"/> given
  // y=2 becomes <a x="1" y="2"/>.
  std::size_t close = tag.size() - 1;  // the '>'
  if (close > 0 && tag[close - 1] == '/') --close;
  return tag.insert(close, key + XmlEscape(value) + "\"");
}

std::string ApplicationLine(const XdgRecentUse& use, int count) {
  // The stamp goes in unescaped. The indentation and the trailing newline let the result be
  // inserted as a whole line among the existing ones.
  return "          <bookmark:application name=\"" + XmlEscape(use.appName) + "\" exec=\"" +
         XmlEscape(use.appExec) + "\" modified=\"" + use.stamp + "\" count=\"" + std::to_string(count) +
         "\"/>\n";
}

std::string InfoBlock(const XdgRecentUse& use) {
  return "    <info>\n"
         "      <metadata owner=\"http://freedesktop.org\">\n"
         "        <mime:mime-type type=\"" +
         XmlEscape(use.mimeType) +
         "\"/>\n"
         "        <bookmark:applications>\n" +
         ApplicationLine(use, 1) +
         "        </bookmark:applications>\n"
         "      </metadata>\n"
         "    </info>\n";
}

std::string NewBookmark(const XdgRecentUse& use, const std::string& added) {
  // Callers pass the use's own stamp as added, so a new entry's added, modified and visited times
  // are all the same.
  return "  <bookmark href=\"" + XmlEscape(use.uri) + "\" added=\"" + added + "\" modified=\"" + use.stamp +
         "\" visited=\"" + use.stamp + "\">\n" + InfoBlock(use) + "  </bookmark>\n";
}

// Where the entry of `uri` starts in `text`, npos when there is none.
std::size_t FindBookmark(const std::string& text, const std::string& uri) {
  const std::string wanted = PercentDecoded(uri);
  for (std::size_t at = text.find(kOpenBookmark); at != std::string::npos;
       at = text.find(kOpenBookmark, at + 1)) {
    const std::size_t tagEnd = text.find('>', at);
    if (tagEnd == std::string::npos) return std::string::npos;
    const std::optional<std::string> href = Attribute(text.substr(at, tagEnd - at + 1), "href");
    if (href && PercentDecoded(*href) == wanted) return at;
  }
  return std::string::npos;
}

// The entry starting at `start` brought up to date; nullopt when its shape is not one this code edits.
std::optional<std::string> RefreshedBookmark(const std::string& element, const XdgRecentUse& use) {
  // The element runs from its start tag through "</bookmark>", or is one self-closed tag. The
  // tries go in this order: refresh this program's application entry, add one to an existing
  // applications list, then add a whole info block when there is none.
  const std::size_t tagEnd = element.find('>');
  std::string tag = element.substr(0, tagEnd + 1);
  tag = WithAttribute(WithAttribute(tag, "modified", use.stamp), "visited", use.stamp);
  // WithAttribute inserted before "/>", so the tag still ends that way. Erasing the '/' opens the
  // tag, and the info block and closing tag follow it.
  if (tag.size() >= 2 && tag[tag.size() - 2] == '/') {
    // An entry without information: it gets this program's.
    tag.erase(tag.size() - 2, 1);
    return tag + "\n" + InfoBlock(use) + "  </bookmark>";
  }
  std::string body = element.substr(tagEnd + 1);
  for (std::size_t at = body.find(kApplication); at != std::string::npos;
       at = body.find(kApplication, at + 1)) {
    const std::size_t end = body.find('>', at);
    if (end == std::string::npos) return std::nullopt;
    std::string app = body.substr(at, end - at + 1);
    // An application without a name attribute gives nullopt, which never equals the name, so it is
    // skipped. Only the first matching entry is updated.
    if (Attribute(app, "name") != use.appName) continue;
    // A missing or non-numeric count reads as 0, so count="4" becomes "5" and a missing count
    // becomes "1".
    const int count = std::atoi(Attribute(app, "count").value_or("0").c_str());
    app = WithAttribute(app, "exec", use.appExec);
    app = WithAttribute(app, "modified", use.stamp);
    app = WithAttribute(app, "count", std::to_string(count + 1));
    return tag + body.replace(at, end - at + 1, app);
  }
  const std::size_t apps = body.find(kCloseApplications);
  if (apps != std::string::npos) {
    // Inserting at the start of the closing tag's line keeps that line's indentation; the new line
    // carries its own.
    const std::size_t lineStart = body.rfind('\n', apps);
    const std::size_t insertAt = lineStart == std::string::npos ? apps : lineStart + 1;
    return tag + body.insert(insertAt, ApplicationLine(use, 1));
  }
  if (body.find("<info>") == std::string::npos) {
    const std::size_t close = body.rfind(kCloseBookmark);
    const std::size_t lineStart = body.rfind('\n', close);
    const std::size_t insertAt = lineStart == std::string::npos ? close : lineStart + 1;
    return tag + body.insert(insertAt, InfoBlock(use));
  }
  // An info block without an applications list is not edited.
  return std::nullopt;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

}  // namespace

std::string XdgRecentFilesPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require. With no usable
  // HOME either, the result is empty and nothing is recorded.
  if (data != nullptr && data[0] == '/') return std::string(data) + "/recently-used.xbel";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/recently-used.xbel";
  return {};
}

std::string FileUri(const std::string& absolutePath) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char ch : absolutePath) {
    const auto c = static_cast<unsigned char>(ch);
    // Letters, digits, "-._~" and "/" stay. Every other byte, each byte of a multi-byte UTF-8
    // character included, becomes an upper-case %XX, so a space gives "%20".
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::optional<std::string> WithRecentUse(const std::string& existing, const XdgRecentUse& use) {
  // No list yet: a whole new document holding just this entry.
  if (existing.empty()) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xbel version=\"1.0\"\n"
           "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
           "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
           ">\n" +
           NewBookmark(use, use.stamp) + "</xbel>\n";
  }
  // Only a bookmark list that declares the two name spaces the entries use, and ends as one, is edited.
  const std::size_t end = existing.rfind("</xbel>");
  if (existing.find("<xbel") == std::string::npos || end == std::string::npos ||
      existing.find(kBookmarkNs) == std::string::npos || existing.find(kMimeNs) == std::string::npos) {
    return std::nullopt;
  }
  std::string text = existing;
  const std::size_t start = FindBookmark(text, use.uri);
  if (start == std::string::npos) {
    // Inserting at the start of the last "</xbel>" line puts the new entry after every existing
    // one.
    const std::size_t lineStart = text.rfind('\n', end);
    const std::size_t insertAt = lineStart == std::string::npos ? end : lineStart + 1;
    return text.insert(insertAt, NewBookmark(use, use.stamp));
  }
  const std::size_t tagEnd = text.find('>', start);
  if (tagEnd == std::string::npos) return std::nullopt;
  std::size_t elementEnd = tagEnd + 1;
  // A self-closed entry is just its tag. Otherwise it ends at the next "</bookmark>". When that is
  // missing, or another entry starts first, its end cannot be told and nothing is edited.
  if (text[tagEnd - 1] != '/') {
    const std::size_t close = text.find(kCloseBookmark, tagEnd);
    const std::size_t next = text.find(kOpenBookmark, tagEnd);
    if (close == std::string::npos || (next != std::string::npos && next < close)) return std::nullopt;
    elementEnd = close + std::string_view(kCloseBookmark).size();
  }
  const std::optional<std::string> refreshed = RefreshedBookmark(text.substr(start, elementEnd - start), use);
  if (!refreshed) return std::nullopt;
  return text.replace(start, elementEnd - start, *refreshed);
}

bool NoteXdgRecentFile(const std::string& path, const std::string& listPath) {
  const std::string list = listPath.empty() ? XdgRecentFilesPath() : listPath;
  if (list.empty() || path.empty()) return false;
  std::error_code ec;
  // lexically_normal folds "a/../b" and "./b" into one spelling without touching the file system,
  // so one file keeps one entry; symbolic links are not resolved.
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) return false;
  std::string existing;
  if (std::filesystem::exists(list, ec)) {
    std::ifstream in(list, std::ios::binary);
    if (!in) return false;
    existing.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A read that failed before the end of the file gives false rather than a partial list.
    if (!in.good() && !in.eof()) return false;
    if (existing.empty()) return false;  // an empty file is someone's, not a list to start over
  } else {
    std::filesystem::create_directories(std::filesystem::path(list).parent_path(), ec);
  }
  const XdgRecentUse use{FileUri(absolute.string()), "application/x-quillmarshal-schedule", "Quillmarshal",
                         "'quillmarshal %u'", UtcStamp()};
  const std::optional<std::string> text = WithRecentUse(existing, use);
  if (!text) return false;
  FileReplacer out(list);
  // Open, Write and Commit run in order, and the first false stops the rest.
  return out.Open() && out.Write(reinterpret_cast<const uint8_t*>(text->data()), text->size()) &&
         out.Commit();
}

}  // namespace qm
