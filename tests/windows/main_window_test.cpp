// The Win32 window driven through its own messages, in the test's process.
#include "tests/fixtures/gdi_region_rows.h"
#include "tests/window_common/design_facts.h"
#include "tests/windows/modal_watcher.h"
#include "windows/dpi_scale.h"
#include "windows/main_window.h"
#include "windows/wide_text.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
namespace {

using test::ModalWatcher;
using test::SeenModal;

std::string TextOf(HWND window) {
  std::array<wchar_t, 256> text{};
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return win::Narrow(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

// Each row of a region as its pixel spans, "y: x0..x1" with x1 exclusive.
std::vector<std::string> RowsOf(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  GetRegionData(region, size, data);
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  std::map<LONG, std::vector<std::pair<LONG, LONG>>> spans;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    for (LONG y = rects[i].top; y < rects[i].bottom; ++y) spans[y].emplace_back(rects[i].left, rects[i].right);
  }
  std::vector<std::string> rows;
  for (auto& [y, row] : spans) {
    std::sort(row.begin(), row.end());
    std::string text = std::to_string(y) + ":";
    for (const auto& [left, right] : row) text += " " + std::to_string(left) + ".." + std::to_string(right);
    rows.push_back(text);
  }
  return rows;
}

// The rows GDI made of CreateRoundRectRgn(0, 0, width, height, ellipse
// width, ellipse height) under Wine (tools/gdi-region-reference), in the
// form RowsOf gives: the window is held against what GDI was seen to make,
// not against a second call of the function it uses itself.
std::vector<std::string> GdiRows(const int (&outline)[4]) {
  const std::string name = "round-rect-" + std::to_string(outline[0]) + "x" + std::to_string(outline[1]) + "-" +
                           std::to_string(outline[2]) + "x" + std::to_string(outline[3]) + ".txt";
  const std::vector<orvane::RowSpan> spans = ::test::GdiRegionRows(std::string(ORVANE_GDI_REGION_FIXTURES "/") + name);
  if (spans.empty()) ADD_FAILURE() << "no fixture, or a bad one: " << name;
  std::vector<std::string> rows;
  for (std::size_t y = 0; y < spans.size(); ++y) {
    rows.push_back(std::to_string(y) + ": " + std::to_string(spans[y].left) + ".." + std::to_string(spans[y].right));
  }
  return rows;
}

// Runs what is queued for the thread, as the program's loop would.
void Pump(HWND dialog) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    if (dialog != nullptr && IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Counts the system moves the window asks for, and starts none of them: the
// test holds no mouse button that a move could follow.
LRESULT CALLBACK CountMoveRequests(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                   DWORD_PTR count) {
  if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
    ++*reinterpret_cast<int*>(count);
    return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// What a screen reader hears of a window, asked as AccessibleObjectFromWindow
// asks it: the object the window answers WM_GETOBJECT with.
struct Heard {
  bool answered = false;
  long role = 0;
  std::wstring name;
};

Heard HeardFrom(HWND window) {
  Heard heard;
  const LRESULT answer = SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  IAccessible* accessible = nullptr;
  if (answer <= 0 || FAILED(ObjectFromLresult(answer, __uuidof(IAccessible), 0,
                                               reinterpret_cast<void**>(&accessible)))) {
    return heard;
  }
  heard.answered = true;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) heard.role = role.lVal;
  BSTR name = nullptr;
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
    heard.name.assign(name, SysStringLen(name));
    SysFreeString(name);
  }
  accessible->Release();
  return heard;
}

// The windows whose name changed, as screen readers are told of it, in order.
class NameChanges {
 public:
  NameChanges()
      : hook_(SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, &NameChanges::Seen,
                              GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT)) {
    watching_ = this;
  }
  ~NameChanges() {
    UnhookWinEvent(hook_);
    watching_ = nullptr;
  }
  NameChanges(const NameChanges&) = delete;
  NameChanges& operator=(const NameChanges&) = delete;

  [[nodiscard]] const std::vector<HWND>& Windows() const { return windows_; }

 private:
  static void CALLBACK Seen(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG object, LONG child,
                            DWORD /*thread*/, DWORD /*time*/) {
    if (watching_ != nullptr && object == OBJID_CLIENT && child == CHILDID_SELF) watching_->windows_.push_back(window);
  }

  // The hook's callback has no argument of its own to find the watcher by.
  static inline thread_local NameChanges* watching_ = nullptr;
  HWINEVENTHOOK hook_;
  std::vector<HWND> windows_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
    window_->Show();
    Pump(window_->Handle());
  }
  void TearDown() override {
    window_.reset();
    // The window's end posts the end of the loop; no later test may see it.
    Pump(nullptr);
    CoUninitialize();
  }

  [[nodiscard]] HWND Hwnd() const { return window_->Handle(); }
  [[nodiscard]] std::string Readout() const { return TextOf(window_->Readout()); }

  // Presses keys by their captions, as a mouse click on each would.
  void Press(std::initializer_list<std::string_view> captions) {
    for (std::string_view caption : captions) {
      HWND key = window_->Key(caption);
      ASSERT_NE(key, nullptr) << caption;
      SendMessageW(key, BM_CLICK, 0, 0);
      Pump(Hwnd());
    }
  }

  // A key as the keyboard gives it: through the dialog manager of the loop.
  void Type(WPARAM virtualKey, bool shift = false) {
    std::array<BYTE, 256> keys{};
    GetKeyboardState(keys.data());
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys.data());
    HWND focus = GetFocus();
    for (UINT message : {UINT{WM_KEYDOWN}, UINT{WM_KEYUP}}) {
      MSG typed{focus, message, virtualKey, message == WM_KEYUP ? 0xC0000001 : 1, GetTickCount(), {}};
      if (!IsDialogMessageW(Hwnd(), &typed)) {
        TranslateMessage(&typed);
        DispatchMessageW(&typed);
      }
      if (Hwnd() == nullptr) break;
      Pump(Hwnd());
    }
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys.data());
  }

  [[nodiscard]] std::string FocusedCaption() const { return TextOf(GetFocus()); }
  // The captions of the keys drawn with the default button's frame but for
  // the focused one, which may wear it.
  [[nodiscard]] std::vector<std::string> OtherDefaultLookingKeys() const {
    std::vector<std::string> found;
    for (HWND key = GetWindow(Hwnd(), GW_CHILD); key != nullptr; key = GetWindow(key, GW_HWNDNEXT)) {
      if (key != GetFocus() && (GetWindowLongPtrW(key, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        found.push_back(TextOf(key));
      }
    }
    return found;
  }
  // A left click as the mouse gives it to a window: a key takes the focus
  // on the press.
  void LeftClick(HWND target) {
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    Pump(Hwnd());
  }
  [[nodiscard]] bool IsTopmost() const { return (GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, StartsAsAShapedTopmostToolWindowShowingZero) {
  RECT client{};
  GetClientRect(Hwnd(), &client);
  EXPECT_EQ(client.right, 179);
  EXPECT_EQ(client.bottom, 267);
  const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
  EXPECT_TRUE((style & WS_POPUP) != 0 && (style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) == 0);
  EXPECT_TRUE((GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0);
  EXPECT_TRUE(IsTopmost());
  EXPECT_TRUE(window_->IsOnTopChecked());
  EXPECT_EQ(Readout(), "0.");
  EXPECT_EQ(FocusedCaption(), "7");

  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Hwnd(), region), ERROR);
  // Row by row: the system may split a region into other rectangles. The
  // outline is the call's 171 x 240, of which GDI makes 170 x 239 pixels.
  EXPECT_EQ(RowsOf(region),
            GdiRows({::test::kOutline.width, ::test::kOutline.height, ::test::kCorner.width, ::test::kCorner.height}));
  // The corners are cut, the middle of each edge is not, and Command1 lies
  // below the outline.
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 169, 238));
  EXPECT_TRUE(PtInRegion(region, 85, 0));
  EXPECT_TRUE(PtInRegion(region, 0, 120));
  EXPECT_FALSE(PtInRegion(region, 114, 250));
  DeleteObject(region);
}

// A window's rectangle relative to the client area of the window that holds it.
RECT PlaceIn(HWND child, HWND holder) {
  RECT place{};
  GetWindowRect(child, &place);
  MapWindowPoints(nullptr, holder, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

std::vector<LONG> Corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST_F(MainWindowTest, ADensityChangeLaysOutLettersAndCutsEverythingAnew) {
  // The test prefix runs at Wine's 96 dpi; Wine itself sends no density change.
  ASSERT_EQ(win::WindowDpi(Hwnd()), 96U);
  LOGFONTW systemKeyFont{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(systemKeyFont), &systemKeyFont);
  // Every key's place at 144 and back at 96 dpi: Windows scales a position
  // and a length each on its own, so that 31.5 and 34.5 pixels round up
  // apart and every key at 144 is 32 x 35.
  struct KeyPlace {
    std::string_view caption;
    RECT at144, at96;
  };
  const std::vector<KeyPlace> keys = {
      {"7", {21, 108, 53, 143}, {14, 72, 35, 95}},       {"8", {65, 108, 97, 143}, {43, 72, 64, 95}},
      {"9", {108, 108, 140, 143}, {72, 72, 93, 95}},     {"C", {155, 108, 187, 143}, {103, 72, 124, 95}},
      {"CE", {200, 108, 242, 143}, {133, 72, 161, 95}},  {"4", {21, 164, 53, 199}, {14, 109, 35, 132}},
      {"5", {65, 164, 97, 199}, {43, 109, 64, 132}},     {"6", {110, 164, 142, 199}, {73, 109, 94, 132}},
      {"+", {155, 164, 187, 199}, {103, 109, 124, 132}}, {"-", {200, 164, 232, 199}, {133, 109, 154, 132}},
      {"1", {21, 215, 53, 250}, {14, 143, 35, 166}},     {"2", {65, 215, 97, 250}, {43, 143, 64, 166}},
      {"3", {108, 215, 140, 250}, {72, 143, 93, 166}},   {"X", {153, 215, 185, 250}, {102, 143, 123, 166}},
      {"/", {200, 215, 232, 250}, {133, 143, 154, 166}}, {"0", {23, 267, 101, 302}, {15, 178, 67, 201}},
      {".", {108, 266, 140, 301}, {72, 177, 93, 200}},   {"=", {153, 266, 185, 301}, {102, 177, 123, 200}},
      {"%", {200, 266, 232, 301}, {133, 177, 154, 200}}, {"Command1", {171, 375, 201, 398}, {114, 250, 134, 265}},
  };
  struct Case {
    UINT dpi;
    SIZE client;
    RECT picture, readout;
    int outline[4];
    LONG readoutHeight;
    // Wine's GUI font is 11 pixels high at 96 dpi.
    LONG keyFontHeight;
  };
  for (const Case& c : {Case{144, {269, 401}, {-2, 0, 255, 360}, {24, 35, 236, 67}, {257, 360, 69, 66}, -24, -17},
                        Case{96, {179, 267}, {-1, 0, 170, 240}, {16, 23, 157, 44}, {171, 240, 46, 44}, -16, -11}}) {
    SCOPED_TRACE(c.dpi);
    RECT suggested{300, 200, 300 + c.client.cx, 200 + c.client.cy};
    SendMessageW(Hwnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump(Hwnd());

    RECT window{};
    GetWindowRect(Hwnd(), &window);
    EXPECT_EQ(Corners(window), Corners(suggested));
    for (const KeyPlace& key : keys) {
      HWND shown = window_->Key(key.caption);
      EXPECT_EQ(Corners(PlaceIn(shown, Hwnd())), Corners(c.dpi == 144 ? key.at144 : key.at96)) << key.caption;
      const LOGFONTW keyFont = FontOf(shown);
      EXPECT_EQ(std::wstring(keyFont.lfFaceName), std::wstring(systemKeyFont.lfFaceName)) << key.caption;
      EXPECT_EQ(keyFont.lfHeight, c.keyFontHeight) << key.caption;
    }
    EXPECT_EQ(Corners(PlaceIn(window_->Picture1(), Hwnd())), Corners(c.picture));
    EXPECT_EQ(Corners(PlaceIn(window_->Readout(), window_->Picture1())), Corners(c.readout));
    const LOGFONTW readoutFont = FontOf(window_->Readout());
    EXPECT_EQ(readoutFont.lfHeight, c.readoutHeight);
    EXPECT_EQ(readoutFont.lfWeight, FW_BOLD);

    // The outline at the new density, and still after C has run Form_Load.
    const std::vector<std::string> expected = GdiRows(c.outline);
    for (bool afterC : {false, true}) {
      if (afterC) Press({"C"});
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      ASSERT_NE(GetWindowRgn(Hwnd(), region), ERROR);
      EXPECT_EQ(RowsOf(region), expected) << (afterC ? "after C" : "");
      DeleteObject(region);
    }
    Press({"1", "+", "2", "="});
    EXPECT_EQ(Readout(), "3");
  }
}

TEST_F(MainWindowTest, KeyClicksReachTheCalculatorAndTheReadout) {
  struct Case {
    std::vector<std::string_view> keys;
    std::string_view readout;
  };
  const std::vector<Case> cases = {
      {{"1", "+", "2", "="}, "3"},
      {{"7", ".", "5"}, "7.5"},
      {{"9", "X", "8", "="}, "72"},
      {{"5", "0", "%"}, "0.5"},
      {{"4", "CE"}, "0."},
  };
  for (const Case& c : cases) {
    Press({"C"});
    for (std::string_view key : c.keys) Press({key});
    EXPECT_EQ(Readout(), c.readout) << "after " << c.keys.size() << " keys ending " << c.keys.back();
  }
}

TEST_F(MainWindowTest, TabWalksTheKeysInTableOrderAndNeverReachesCommand1) {
  const std::vector<std::string> order(::test::kTabOrder.begin(), ::test::kTabOrder.end());
  std::vector<std::string> forwards{FocusedCaption()};
  for (std::size_t i = 0; i < order.size(); ++i) {
    Type(VK_TAB);
    forwards.push_back(FocusedCaption());
  }
  std::vector<std::string> expected = order;
  expected.push_back("7");
  EXPECT_EQ(forwards, expected);

  std::vector<std::string> backwards;
  for (std::size_t i = 0; i < 2; ++i) {
    Type(VK_TAB, true);
    backwards.push_back(FocusedCaption());
  }
  EXPECT_EQ(backwards, (std::vector<std::string>{"%", "="}));
}

TEST_F(MainWindowTest, ArrowsStepThroughTheKeysInTabOrderOnly) {
  // A lap from the first key comes back to it, each step to the neighbour in
  // Tab's order: forwards from the second key, backwards from the last.
  std::vector<std::string> forwards(::test::kTabOrder.begin() + 1, ::test::kTabOrder.end());
  forwards.emplace_back(::test::kTabOrder.front());
  const std::vector<std::string> backwards(::test::kTabOrder.rbegin(), ::test::kTabOrder.rend());
  struct Case {
    const char* name;
    WPARAM arrow;
    const std::vector<std::string>& lap;
  };
  for (const Case& c : {Case{"Right", VK_RIGHT, forwards}, Case{"Down", VK_DOWN, forwards},
                        Case{"Left", VK_LEFT, backwards}, Case{"Up", VK_UP, backwards}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < c.lap.size(); ++i) {
      Type(c.arrow);
      seen.push_back(FocusedCaption());
    }
    EXPECT_EQ(seen, c.lap);
  }
  Type(VK_SPACE);
  Type(VK_RETURN);
  ASSERT_NE(Hwnd(), nullptr);
  EXPECT_EQ(Readout(), "77.");
}

TEST_F(MainWindowTest, SpaceAndEnterPressTheFocusedKey) {
  Type(VK_SPACE);  // "7"
  Type(VK_TAB);
  Type(VK_RETURN);  // "8"
  EXPECT_EQ(Readout(), "78.");
  EXPECT_NE(Hwnd(), nullptr);
}

TEST_F(MainWindowTest, NoKeyButTheFocusedOneLooksLikeTheDefault) {
  using Captions = std::vector<std::string>;
  Type(VK_TAB);
  Type(VK_TAB);
  EXPECT_EQ(OtherDefaultLookingKeys(), Captions{});
  LeftClick(window_->Key("5"));
  EXPECT_EQ(FocusedCaption(), "5");
  EXPECT_EQ(OtherDefaultLookingKeys(), Captions{});
  Type(VK_TAB);
  LeftClick(window_->Key("CE"));
  EXPECT_EQ(FocusedCaption(), "CE");
  EXPECT_EQ(OtherDefaultLookingKeys(), Captions{});
}

TEST_F(MainWindowTest, APressLetGoBeforeItIsHandledMovesNothing) {
  // As a tap arrives: press and release queued together, the button up
  // before the press is handled.
  int moves = 0;
  SetWindowSubclass(Hwnd(), &CountMoveRequests, 1, reinterpret_cast<DWORD_PTR>(&moves));
  PostMessageW(window_->Picture1(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 60));
  PostMessageW(window_->Picture1(), WM_LBUTTONUP, 0, MAKELPARAM(8, 60));
  Pump(Hwnd());
  RemoveWindowSubclass(Hwnd(), &CountMoveRequests, 1);
  EXPECT_EQ(moves, 0);
  Press({"7"});
  EXPECT_EQ(Readout(), "7.");
}

TEST_F(MainWindowTest, ScreenReadersHearTheWholeReadoutAsStaticTextAndEachChange) {
  HWND readout = window_->Readout();
  Heard heard = HeardFrom(readout);
  EXPECT_TRUE(heard.answered);
  EXPECT_EQ(heard.role, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(heard.name, L"0.");

  NameChanges changes;
  Press({"1", ".", "5", "+"});
  heard = HeardFrom(readout);
  EXPECT_EQ(heard.role, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(heard.name, L"1.5");
  // "1." stays "1." after the decimal key, and "+" leaves "1.5": nothing new
  // to tell then.
  EXPECT_EQ(changes.Windows(), std::vector<HWND>(2, readout));

  // Far too long for the readout, which draws its right end only.
  Press({"C"});
  for (int i = 0; i < 27; ++i) Press({"1"});
  EXPECT_EQ(HeardFrom(readout).name, std::wstring(27, L'1') + L".");
}

TEST_F(MainWindowTest, EscClicksCommand1AndEndsTheWindow) {
  Type(VK_ESCAPE);
  EXPECT_EQ(Hwnd(), nullptr);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0U);
}

TEST_F(MainWindowTest, OnTopFollowsTheMenuItemAndCRestoresIt) {
  window_->mnuTop_Click();
  EXPECT_FALSE(IsTopmost());
  EXPECT_FALSE(window_->IsOnTopChecked());
  window_->mnuTop_Click();
  EXPECT_TRUE(IsTopmost());
  EXPECT_TRUE(window_->IsOnTopChecked());

  window_->mnuTop_Click();
  Press({"C"});
  EXPECT_TRUE(IsTopmost());
  EXPECT_TRUE(window_->IsOnTopChecked());
}

TEST_F(MainWindowTest, BoxesAreModalOwnedByTheWindowAndAboveItWhileTopmost) {
  std::vector<SeenModal> seen;
  {
    ModalWatcher watcher(Hwnd());
    Press({"1", "/", "0", "="});
    window_->mnuH_Click();
    window_->mnuTop_Click();
    window_->mnuH_Click();
    seen = watcher.Seen();
  }
  ASSERT_EQ(seen.size(), 3U);
  EXPECT_EQ(seen[0].title, L"Calculator");
  EXPECT_EQ(seen[0].text, L"Can't divide by zero");
  EXPECT_EQ(seen[1].title, L"Orvane Calculator");
  EXPECT_EQ(seen[1].text.substr(0, 55), L"Thanks for downloading the ''Orvane'' calculator v1.0. ");
  for (const SeenModal& box : seen) {
    EXPECT_EQ(box.className, L"#32770");
    EXPECT_TRUE(box.ownedByWindow);
    EXPECT_TRUE(box.ownerDisabled);
  }
  EXPECT_TRUE(seen[0].topmost);
  EXPECT_TRUE(seen[1].topmost);
  EXPECT_FALSE(seen[2].topmost);
  EXPECT_TRUE(IsWindowEnabled(Hwnd()));
}

TEST_F(MainWindowTest, ARightPressOpensTheMenuOnThePictureOnly) {
  auto rightPress = [](HWND target) {
    SendMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageW(target, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  std::vector<SeenModal> onKey;
  {
    ModalWatcher watcher(Hwnd());
    rightPress(window_->Key("5"));
    rightPress(window_->Readout());
    Pump(Hwnd());
    Sleep(200);
    onKey = watcher.Seen();
  }
  EXPECT_TRUE(onKey.empty());
  EXPECT_EQ(Readout(), "0.");

  std::vector<SeenModal> onPicture;
  {
    ModalWatcher watcher(Hwnd());
    rightPress(window_->Picture1());
    onPicture = watcher.Seen();
  }
  ASSERT_EQ(onPicture.size(), 1U);
  EXPECT_EQ(onPicture[0].className, L"#32768");
  EXPECT_TRUE(IsTopmost());
}

}  // namespace
}  // namespace orvane
