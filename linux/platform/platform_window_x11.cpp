#include "platform_window.h"

#include <QGuiApplication>
#include <QWindow>

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// The window manager learns from the _NET_WM_STATE property, set before the
// window is first mapped, that the window wants no taskbar or pager entry;
// a system move that it started too late is cancelled through the root window.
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

enum Atom : std::size_t { kState, kSkipTaskbar, kSkipPager, kMoveResize, kAtomCount };
using Atoms = std::array<xcb_atom_t, kAtomCount>;

Atoms InternAtoms(xcb_connection_t* connection) {
  static constexpr std::array<const char*, kAtomCount> kNames = {
      "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_MOVERESIZE"};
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

}  // namespace

void PrepareForMap(QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const Atoms atoms = InternAtoms(connection);
  const auto id = static_cast<xcb_window_t>(window.winId());

  // Qt keeps what stands in the property when it adds its own states at map.
  std::vector<xcb_atom_t> states;
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, atoms[kState], XCB_ATOM_ATOM, 0, 1024), nullptr));
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    states.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
  }
  auto add = [&](xcb_atom_t atom) {
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  };
  add(atoms[kSkipTaskbar]);
  add(atoms[kSkipPager]);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[kState], XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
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
  constexpr std::uint32_t kLeftButton = 1;
  constexpr std::uint32_t kFromApplication = 1;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = atoms[kMoveResize];
  message.data.data32[2] = kCancel;
  message.data.data32[3] = kLeftButton;
  message.data.data32[4] = kFromApplication;
  xcb_send_event(connection, 0, geometry->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

std::jthread ReadFontConfigurationAhead() {
  // Qt's fonts on X11 come from fontconfig, which reads its configuration
  // once per process: whoever asks later finds it read.
  return std::jthread([] { FcInit(); });
}

}  // namespace orvane::platform
