/*
 * Asks the application windows on an X display to close and records the ones that did.
 * CloseApplications connects over XCB, lists top-level windows with TopLevels and describes each
 * with Describe. It skips names in the spare list, sends WM_DELETE_WINDOW to windows that support
 * it, then polls until they are gone or the wait ends. WriteCloseRecord writes the closed windows
 * to an INI file, one section each. Every XCB reply is held in a Reply pointer so it is released
 * with free().
 */
#include "closeapp/close_windows.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/ini_file.h"

namespace vixa::closeapp {

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Interns the atom, creating it if absent because only_if_exists is 0. A failed request gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop,
                                         xcb_atom_t type) {
  // Reads at most 4096 32-bit units from offset 0; longer values are cut.
  return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, prop, type, 0, 4096), nullptr));
}

std::string Text(const xcb_get_property_reply_t* r) {
  // Only 8-bit properties are read as text. A missing reply or any other format gives an empty
  // string.
  if (r == nullptr || r->format != 8) return {};
  const auto* p = static_cast<const char*>(xcb_get_property_value(r));
  return std::string(p, static_cast<std::size_t>(xcb_get_property_value_length(r)));
}

struct Atoms {
  xcb_atom_t wmProtocols, wmDelete, netClientList, netWmName, utf8;
};

// A window counts as existing only while viewable. An unmapped window, or one whose attributes can
// no longer be fetched, reads as gone.
bool Exists(xcb_connection_t* c, xcb_window_t w) {
  Reply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
  return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

AppWindow Describe(xcb_connection_t* c, const Atoms& at, xcb_window_t w) {
  AppWindow a;
  a.window = w;
  const std::string cls = Text(Property(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).get());
  // "instance\0class\0"
  const std::size_t nul = cls.find('\0');
  if (nul != std::string::npos) {
    a.wmInstance = cls.substr(0, nul);
    a.wmClass = cls.substr(nul + 1);
    // WM_CLASS normally ends in a NUL, which is dropped from the class.
    if (!a.wmClass.empty() && a.wmClass.back() == '\0') a.wmClass.pop_back();
  }
  a.title = Text(Property(c, w, at.netWmName, at.utf8).get());
  // Falls back to the older WM_NAME when the UTF-8 title is absent or empty.
  if (a.title.empty()) a.title = Text(Property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).get());
  auto protocols = Property(c, w, at.wmProtocols, XCB_ATOM_ATOM);
  if (protocols && protocols->format == 32) {
    const auto* list = static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols.get()));
    // The value length is in bytes, so dividing by 4 gives the number of 32-bit atoms.
    const int n = xcb_get_property_value_length(protocols.get()) / 4;
    for (int i = 0; i < n; ++i)
      if (list[i] == at.wmDelete) a.closeRequest = true;
  }
  return a;
}

// The application windows: the window manager's client list when there is one, else the
// viewable top-level windows that carry a class.
std::vector<xcb_window_t> TopLevels(xcb_connection_t* c, const Atoms& at, xcb_window_t root) {
  std::vector<xcb_window_t> out;
  auto list = Property(c, root, at.netClientList, XCB_ATOM_WINDOW);
  // A client list that is empty falls back to walking the root's children, the same as a missing
  // one.
  if (list && list->format == 32 && xcb_get_property_value_length(list.get()) > 0) {
    const auto* w = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    out.assign(w, w + xcb_get_property_value_length(list.get()) / 4);
    return out;
  }
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
  if (!tree) return out;
  const xcb_window_t* kids = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    // Without a client list, a child is kept only if it is viewable and has a non-empty WM_CLASS.
    if (!Exists(c, kids[i])) continue;
    auto cls = Property(c, kids[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (cls && xcb_get_property_value_length(cls.get()) > 0) out.push_back(kids[i]);
  }
  return out;
}

}  // namespace

CloseResult CloseApplications(const std::string& display, const std::vector<std::string>& spare,
                              int waitMs) {
  CloseResult result;
  // An empty name passes null, so xcb_connect uses the DISPLAY environment variable. It returns a
  // connection object even on failure, which is why it is disconnected before returning.
  xcb_connection_t* c = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    result.error = "cannot open the display";
    return result;
  }
  // Only the first screen's root is searched.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const Atoms at{Atom(c, "WM_PROTOCOLS"), Atom(c, "WM_DELETE_WINDOW"),
                 Atom(c, "_NET_CLIENT_LIST"), Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING")};
  auto lower = [](std::string t) {
    for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return t;
  };
  std::set<std::string> spared;
  for (const auto& name : spare) spared.insert(lower(name));

  std::vector<AppWindow> asked;
  for (xcb_window_t w : TopLevels(c, at, root)) {
    AppWindow a = Describe(c, at, w);
    // Class and instance are compared with the spare names without regard to case. A spared window
    // appears in neither list of the result.
    if (spared.count(lower(a.wmClass)) || spared.count(lower(a.wmInstance))) continue;
    if (!a.closeRequest) {
      result.leftOpen.push_back(a);  // cannot be asked politely: left alone
      continue;
    }
    // The standard WM_DELETE_WINDOW client message. An event mask of none sends it to the client
    // that created the window.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = at.wmProtocols;
    ev.data.data32[0] = at.wmDelete;
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    asked.push_back(a);
  }
  xcb_flush(c);

  // Polls every 50 ms until none of the asked windows is viewable or waitMs has passed; with
  // waitMs of 0 or less the loop still checks once.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    bool anyOpen = false;
    for (const AppWindow& a : asked) anyOpen = anyOpen || Exists(c, a.window);
    if (!anyOpen || std::chrono::steady_clock::now() >= end) break;
    ::poll(nullptr, 0, 50);
  }
  // Each asked window is sorted by a final check, so one that closes during the last sleep still
  // counts as closed.
  for (const AppWindow& a : asked) (Exists(c, a.window) ? result.leftOpen : result.closed).push_back(a);
  xcb_disconnect(c);
  return result;
}

bool WriteCloseRecord(const std::string& iniPath, const std::vector<AppWindow>& closed) {
  ::unlink(iniPath.c_str());  // the record of this shutdown only
  platform::IniFile f(iniPath);
  std::map<std::string, int> seen;
  // AppNumber counts the closed windows, and App0, App1 and so on name their sections in that
  // order.
  bool ok = f.WriteInteger("Main", "AppNumber", static_cast<int>(closed.size()));
  for (std::size_t i = 0; i < closed.size(); ++i) {
    const AppWindow& a = closed[i];
    std::string base = a.wmClass.empty() ? "Application" : a.wmClass;
    // Brackets and '=' are replaced because they would break the INI section and key syntax.
    for (char& ch : base)
      if (ch == '[' || ch == ']' || ch == '=') ch = '_';
    // Repeated classes get numbered sections: three windows of class "Term" give "Term", "Term_2"
    // and "Term_3".
    const int n = seen[base]++;
    const std::string section = n == 0 ? base : base + "_" + std::to_string(n + 1);
    ok &= f.WriteString("Main", "App" + std::to_string(i), section);
    ok &= f.WriteString(section, "Title", a.title.empty() ? section : a.title);
    ok &= f.WriteInteger(section, "FileNumber", 0);
  }
  ok &= f.WriteInteger("Main", "ShowMsg", 1);
  // The result is false if any write failed, but every write after a failure is still attempted.
  return ok;
}

}  // namespace vixa::closeapp
