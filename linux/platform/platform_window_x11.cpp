#include "linux/platform/platform_window.h"

#include <QGuiApplication>
#include <QWindow>

#include <fontconfig/fontconfig.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The window manager learns from the _NET_WM_STATE property, set before the
// window is first mapped, that the window wants no taskbar, pager or switcher
// entry, and from its class which desktop entry it belongs to; a system move
// that it started too late is cancelled through the root window.
namespace orvane::platform {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

enum Atom : std::size_t {
  kState,
  kSkipTaskbar,
  kSkipPager,
  kSkipSwitcher,
  kMoveResize,
  kSupported,
  kDesktopFile,
  kUtf8String,
  kAtomCount
};
using Atoms = std::array<xcb_atom_t, kAtomCount>;

Atoms InternAtoms(xcb_connection_t* connection) {
  static constexpr std::array<const char*, kAtomCount> kNames = {
      "_NET_WM_STATE",      "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
      "_KDE_NET_WM_STATE_SKIP_SWITCHER", "_NET_WM_MOVERESIZE", "_NET_SUPPORTED",
      "_KDE_NET_WM_DESKTOP_FILE", "UTF8_STRING"};
  // All requests first, then all replies: one round trip.
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
  }
  Atoms atoms{};
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return atoms;
}

// WM_CLASS keeps the instance name Qt gave it (from -name, RESOURCE_NAME or
// the program's file name); the class becomes the desktop entry's id, which
// is what desktops match a window's class against.
void NameDesktopEntry(xcb_connection_t* connection, xcb_window_t id, const Atoms& atoms,
                      xcb_get_property_cookie_t currentClass) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, currentClass, nullptr));
  const std::string entry = QGuiApplication::desktopFileName().toStdString();
  if (entry.empty()) return;
  std::string instance = "orvane-calculator";
  if (reply && reply->format == 8) {
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const std::string current(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    if (const std::string first = current.substr(0, current.find('\0')); !first.empty()) instance = first;
  }
  std::string wmClass = instance;
  wmClass += '\0';
  wmClass += entry;
  wmClass += '\0';
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(wmClass.size()), wmClass.data());
  // KDE's window manager reads the entry's name from here before it guesses.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[kDesktopFile], atoms[kUtf8String], 8,
                      static_cast<std::uint32_t>(entry.size()), entry.data());
}

}  // namespace

void ChooseWindowSystem() {
  // Nothing has started a thread yet, so changing the environment is safe.
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  if ((chosen != nullptr && *chosen != '\0') || display == nullptr || *display == '\0') return;
  // Qt tries the names in turn: an X server that cannot be reached leaves
  // the program on Wayland rather than without a window.
  setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}

void PrepareForMap(QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const Atoms atoms = InternAtoms(connection);
  const auto id = static_cast<xcb_window_t>(window.winId());

  // Both properties are asked for before either answer is awaited: one
  // round trip.
  const xcb_get_property_cookie_t stateCookie =
      xcb_get_property(connection, 0, id, atoms[kState], XCB_ATOM_ATOM, 0, 1024);
  const xcb_get_property_cookie_t classCookie =
      xcb_get_property(connection, 0, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);

  // Qt keeps what stands in the property when it adds its own states at map.
  std::vector<xcb_atom_t> states;
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, stateCookie, nullptr));
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    states.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
  }
  auto add = [&](xcb_atom_t atom) {
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  };
  add(atoms[kSkipTaskbar]);
  add(atoms[kSkipPager]);
  // Most window managers leave a window without a taskbar entry out of their
  // Alt+Tab switcher too; KDE's keeps the switcher apart and lists such a
  // window unless it also carries KDE's own state for it.
  add(atoms[kSkipSwitcher]);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[kState], XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  NameDesktopEntry(connection, id, atoms, classCookie);
  xcb_flush(connection);
}

void SetDeviceShape(QWindow& window, const std::vector<RowSpan>& rows) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.handle() == nullptr) return;
  std::vector<xcb_rectangle_t> bands;
  for (const RowBand& band : BandsOf(rows)) {
    bands.push_back(xcb_rectangle_t{static_cast<std::int16_t>(band.left), static_cast<std::int16_t>(band.top),
                                    static_cast<std::uint16_t>(band.right - band.left),
                                    static_cast<std::uint16_t>(band.height)});
  }
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                       static_cast<xcb_window_t>(window.winId()), 0, 0,
                       static_cast<std::uint32_t>(bands.size()), bands.data());
  xcb_flush(connection);
}

namespace {

// A _NET_WM_MOVERESIZE request for the left button, from the program
// itself, to the window manager through the root window.
void SendMoveResize(xcb_connection_t* connection, xcb_window_t root, xcb_window_t id, xcb_atom_t moveResize,
                    std::uint32_t action, std::int32_t rootX = 0, std::int32_t rootY = 0) {
  constexpr std::uint32_t kLeftButton = 1;
  constexpr std::uint32_t kFromApplication = 1;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = moveResize;
  message.data.data32[0] = static_cast<std::uint32_t>(rootX);
  message.data.data32[1] = static_cast<std::uint32_t>(rootY);
  message.data.data32[2] = action;
  message.data.data32[3] = kLeftButton;
  message.data.data32[4] = kFromApplication;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

bool StartSystemMove(QWindow& window, QPointF press) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return window.startSystemMove();
  const Atoms atoms = InternAtoms(connection);
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_query_pointer_cookie_t pointerCookie = xcb_query_pointer(connection, id);
  const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(connection, pointerCookie, nullptr));
  if (!pointer) return false;
  if ((pointer->mask & XCB_BUTTON_MASK_1) == 0) return true;

  const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, id, pointer->root, 0, 0), nullptr));
  const Reply<xcb_get_property_reply_t> supported(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, pointer->root, atoms[kSupported], XCB_ATOM_ATOM, 0, 1024),
      nullptr));
  if (!origin || !supported || supported->format != 32) return false;
  const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const auto count = static_cast<std::size_t>(xcb_get_property_value_length(supported.get())) / sizeof(xcb_atom_t);
  if (std::find(listed, listed + count, atoms[kMoveResize]) == listed + count) return false;

  // The press in the screen's own pixels, from the window's place as the
  // server has it now. Qt's own request takes the window's place as Qt last
  // heard it, which now and then is not yet where the window manager put
  // it: the window then jumped by that place as the move began.
  const qreal ratio = window.devicePixelRatio();
  constexpr std::uint32_t kMove = 8;
  // The press's own grab of the pointer would keep the window manager from
  // taking it.
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  SendMoveResize(connection, pointer->root, id, atoms[kMoveResize], kMove, origin->dst_x + qRound(press.x() * ratio),
                 origin->dst_y + qRound(press.y() * ratio));
  return true;
}

void EndSystemMove(QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const Atoms atoms = InternAtoms(connection);
  const auto id = static_cast<xcb_window_t>(window.winId());
  const Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  if (!geometry) return;

  // The window manager reads its events in the server's order: a release it
  // saw has ended its move before this request arrives.
  constexpr std::uint32_t kCancel = 11;
  SendMoveResize(connection, geometry->root, id, atoms[kMoveResize], kCancel);
}

void ResumeHeldFocus(QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || QGuiApplication::focusWindow() == &window) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  if (!focus || focus->focus != id) return;

  // Qt hands a focus that comes to a window while the window's modal box is
  // open on to the box, and counts the window active only from the next one.
  // KWin makes the window active on a click while its box is open; once the
  // box is gone the window holds the X focus already, so no window manager
  // sends another. Qt would then count no window active: keys still reach
  // the focused key, but a shortcut of the window (Esc) matches only in an
  // active window. The window is told again that the focus came to it.
  xcb_focus_in_event_t event{};
  event.response_type = XCB_FOCUS_IN;
  event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
  event.event = id;
  event.mode = XCB_NOTIFY_MODE_NORMAL;
  xcb_send_event(connection, 0, id, XCB_EVENT_MASK_FOCUS_CHANGE, reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

std::jthread ReadFontConfigurationAhead() {
  // Qt's fonts on X11 come from fontconfig, which reads its configuration
  // once per process: whoever asks later finds it read.
  return std::jthread([] { FcInit(); });
}

}  // namespace orvane::platform
