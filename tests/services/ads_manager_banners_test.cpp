// The facade's banners: the 30 show operations, the unit rotation through bannerIds, and hiding.
#include "services/ads_fixture.h"
#include "support/named_rows.h"

#include <string>
#include <vector>

using cb::AdId;
using cb::AdsManager;
using cb::BannerPosition;
using cb::BannerSize;
using cb::test::AdsTest;
using Calls = std::vector<std::string>;

namespace {

// Checks banner handling from tables of member-function pointers, so one test body covers a whole
// family of operations. Each row pairs an operation with its expected size or position, and
// field() maps that position to the facade member holding the banner's id. The tests compare the
// network's recorded calls exactly, which fixes the destroy, create and load order. Further tests
// follow the rotation index through the unit list and check that hiding destroys a banner but
// leaves its id in place.
struct BannerOp {
  const char* name;
  void (AdsManager::*show)();
  BannerSize size;
  BannerPosition position;
};
CITYBUS_ROWS_PRINT_AS_NAME(BannerOp)

AdId AdsManager::*field(BannerPosition p) {
  // Yields a pointer to a member, not a value, so a test can read the same slot again after each
  // operation.
  switch (p) {
    case BannerPosition::Top: return &AdsManager::bannerViewTop;
    case BannerPosition::Bottom: return &AdsManager::bannerViewBottom;
    case BannerPosition::TopLeft: return &AdsManager::bannerViewTopLeft;
    case BannerPosition::TopRight: return &AdsManager::bannerViewTopRight;
    case BannerPosition::BottomLeft: return &AdsManager::bannerViewBottomLeft;
    case BannerPosition::BottomRight: return &AdsManager::bannerViewBottomRight;
    case BannerPosition::Center: return &AdsManager::bannerViewCenter;
  }
  // Reached only by a value outside the seven cases; it gives the function a result on every path.
  return &AdsManager::bannerViewTop;
}

// The operation's name is both turned into text and used as the member pointer, so a row's label
// cannot drift from what it calls. Size and position are still stated by hand, as they are the
// expectation.
#define CB_BANNER_ROW(fn, size, pos) BannerOp{#fn, &AdsManager::fn, size, BannerPosition::pos}
// These must stand above the table: constants in one file are initialised from top to bottom, and
// the rows copy them.
const BannerSize kStd = BannerSize::standard(), kRect = BannerSize::medium_rectangle(), kSmart = BannerSize::smart(),
                 kAdapt = BannerSize::adaptive();
// Four sizes at seven positions make 28 rows, and the two custom-width operations bring the table
// to 30. Those two expect an adaptive size of 500.
const BannerOp kBannerOps[] = {
    CB_BANNER_ROW(showBannerTop, kStd, Top),
    CB_BANNER_ROW(showBannerBottom, kStd, Bottom),
    CB_BANNER_ROW(showBannerTopLeft, kStd, TopLeft),
    CB_BANNER_ROW(showBannerTopRight, kStd, TopRight),
    CB_BANNER_ROW(showBannerBottomLeft, kStd, BottomLeft),
    CB_BANNER_ROW(showBannerBottomRight, kStd, BottomRight),
    CB_BANNER_ROW(showBannerCenter, kStd, Center),
    CB_BANNER_ROW(showRectangleBannerTop, kRect, Top),
    CB_BANNER_ROW(showRectangleBannerBottom, kRect, Bottom),
    CB_BANNER_ROW(showRectangleBannerTopLeft, kRect, TopLeft),
    CB_BANNER_ROW(showRectangleBannerTopRight, kRect, TopRight),
    CB_BANNER_ROW(showRectangleBannerBottomLeft, kRect, BottomLeft),
    CB_BANNER_ROW(showRectangleBannerBottomRight, kRect, BottomRight),
    CB_BANNER_ROW(showRectangleBannerCenter, kRect, Center),
    CB_BANNER_ROW(showSmartBannerTop, kSmart, Top),
    CB_BANNER_ROW(showSmartBannerBottom, kSmart, Bottom),
    CB_BANNER_ROW(showSmartBannerTopLeft, kSmart, TopLeft),
    CB_BANNER_ROW(showSmartBannerTopRight, kSmart, TopRight),
    CB_BANNER_ROW(showSmartBannerBottomLeft, kSmart, BottomLeft),
    CB_BANNER_ROW(showSmartBannerBottomRight, kSmart, BottomRight),
    CB_BANNER_ROW(showSmartBannerCenter, kSmart, Center),
    CB_BANNER_ROW(showAdaptiveBannerTop, kAdapt, Top),
    CB_BANNER_ROW(showAdaptiveBannerBottom, kAdapt, Bottom),
    CB_BANNER_ROW(showAdaptiveBannerTopLeft, kAdapt, TopLeft),
    CB_BANNER_ROW(showAdaptiveBannerTopRight, kAdapt, TopRight),
    CB_BANNER_ROW(showAdaptiveBannerBottomLeft, kAdapt, BottomLeft),
    CB_BANNER_ROW(showAdaptiveBannerBottomRight, kAdapt, BottomRight),
    CB_BANNER_ROW(showAdaptiveBannerCenter, kAdapt, Center),
    CB_BANNER_ROW(showAdaptiveBannerTopCustomWidth, BannerSize::adaptive(500), Top),
    CB_BANNER_ROW(showAdaptiveBannerBottomCustomWidth, BannerSize::adaptive(500), Bottom),
};
#undef CB_BANNER_ROW

// AdsTest is a plain fixture, so the parameter comes in through the separate interface class.
class AdsBannerOps : public AdsTest, public ::testing::WithParamInterface<BannerOp> {};

TEST_P(AdsBannerOps, EachShowReplacesTheBannerHeldAtItsPosition) {
  const BannerOp& op = GetParam();
  AdsManager& ads = ready();
  const std::string pos = to_string(op.position);
  // For showRectangleBannerTopLeft this gives "banner MediumRectangle TopLeft banner-a". The
  // fixture's list has a single unit, so the rotation returns to banner-a for the second show as
  // well.
  const std::string create = "banner " + to_string(op.size) + " " + pos + " banner-a";

  (ads.*op.show)();
  EXPECT_EQ(net->calls, (Calls{create, "load banner " + pos}));
  const AdId first = ads.*field(op.position);
  ASSERT_NE(first, 0u);

  net->calls.clear();
  (ads.*op.show)();
  // The old banner is destroyed before its replacement is created, so a position never has two
  // live banners.
  EXPECT_EQ(net->calls, (Calls{"destroy banner " + pos, create, "load banner " + pos}));
  // The scripted network keeps a record of destroyed banners, which is why the old id can still be
  // looked up.
  EXPECT_TRUE(net->banners.at(first).destroyed);
  EXPECT_NE(ads.*field(op.position), first);
}

INSTANTIATE_TEST_SUITE_P(Family, AdsBannerOps, ::testing::ValuesIn(kBannerOps),
                         cb::test::RowName{});

TEST_F(AdsTest, BannerRequestsWalkTheUnitListAtAnyPositionAndAnEmptyEntryServesTheTestUnit) {
  // Start-up leaves an empty entry after the first one as it is, so the replacement seen here
  // happens when the banner is requested.
  AdsManager& ads = ready([](AdsManager& a) { a.bannerIds = {"u1", "", "u2"}; });
  ads.showBannerTop();
  ads.showRectangleBannerBottomLeft();
  ads.showAdaptiveBannerTopRight();
  ads.showSmartBannerCenter();
  // The filter matches the start of a call, so "load banner Top" is left out and only creations
  // remain. The index is shared by all positions and sizes: the four requests use entries 0, 1, 2
  // and then 0 again.
  EXPECT_EQ(net->only({"banner "}), (Calls{"banner Standard Top u1", "banner MediumRectangle BottomLeft test-Banner",
                                           "banner Adaptive TopRight u2", "banner Smart Center u1"}));
  // Four requests over three entries leave the index at 1, which points at the empty entry next.
  EXPECT_EQ(ads.bannerInc, 1);
}

struct TestUnitCase {
  const char* name;
  std::vector<std::string> ids;
  bool test_ads;
};
CITYBUS_ROWS_PRINT_AS_NAME(TestUnitCase)

class AdsBannerTestUnit : public AdsTest, public ::testing::WithParamInterface<TestUnitCase> {};

// Two separate routes lead to the test unit: the test switch, which overrides a filled list, and
// an empty list with the switch off.
TEST_P(AdsBannerTestUnit, ServesEveryRequest) {
  AdsManager& ads = ready([](AdsManager& a) {
    a.bannerIds = GetParam().ids;
    a.ShowTestAds = GetParam().test_ads;
  });
  ads.showBannerTop();
  ads.showBannerBottom();
  EXPECT_EQ(net->only({"banner "}), (Calls{"banner Standard Top test-Banner", "banner Standard Bottom test-Banner"}));
  // Test units bypass the rotation, so the index stays at 0 even after two requests.
  EXPECT_EQ(ads.bannerInc, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, AdsBannerTestUnit,
                         ::testing::Values(TestUnitCase{"WithTestAds", {"u1", "u2"}, true},
                                           TestUnitCase{"WithAnEmptyList", {}, false}),
                         cb::test::RowName{});

// Carries the matching show operation too, because a hide has nothing to destroy until its
// position is filled.
struct HideOp {
  const char* name;
  void (AdsManager::*hide)();
  void (AdsManager::*show)();
  BannerPosition position;
};
CITYBUS_ROWS_PRINT_AS_NAME(HideOp)

class AdsHideOps : public AdsTest, public ::testing::WithParamInterface<HideOp> {};

TEST_P(AdsHideOps, HideDestroysTheHeldBannerAndKeepsItsId) {
  const HideOp& op = GetParam();
  AdsManager& ads = ready();
  (ads.*op.hide)();
  // Hiding an empty position must not reach the network.
  EXPECT_TRUE(net->calls.empty()) << "nothing held yet";
  (ads.*op.show)();
  const AdId held = ads.*field(op.position);
  net->calls.clear();
  (ads.*op.hide)();
  EXPECT_EQ(net->calls, Calls{std::string("destroy banner ") + to_string(op.position)});
  // The id stays after the banner is gone, so a nonzero id does not prove that a banner is on
  // screen.
  EXPECT_EQ(ads.*field(op.position), held);
}

// Also used by the hide-all test below, which needs each position filled exactly once.
const HideOp kHideOps[] = {
    {"Top", &AdsManager::hideTopBanner, &AdsManager::showBannerTop, BannerPosition::Top},
    {"Bottom", &AdsManager::hideBottomBanner, &AdsManager::showBannerBottom, BannerPosition::Bottom},
    {"TopLeft", &AdsManager::hideTopLeftBanner, &AdsManager::showBannerTopLeft, BannerPosition::TopLeft},
    {"TopRight", &AdsManager::hideTopRightBanner, &AdsManager::showBannerTopRight, BannerPosition::TopRight},
    {"BottomLeft", &AdsManager::hideBottomLeftBanner, &AdsManager::showBannerBottomLeft, BannerPosition::BottomLeft},
    {"BottomRight", &AdsManager::hideBottomRightBanner, &AdsManager::showBannerBottomRight, BannerPosition::BottomRight},
    {"Center", &AdsManager::hideCenterBanner, &AdsManager::showBannerCenter, BannerPosition::Center},
};
INSTANTIATE_TEST_SUITE_P(Family, AdsHideOps, ::testing::ValuesIn(kHideOps),
                         cb::test::RowName{});

TEST_F(AdsTest, HideAllBannersDestroysEveryPositionInItsOrder) {
  AdsManager& ads = ready();
  for (const HideOp& op : kHideOps) (ads.*op.show)();
  net->calls.clear();
  ads.hideAllBanners();
  // The banners were shown with TopLeft third, yet it is destroyed sixth: the sequence belongs to
  // hideAllBanners and not to the order of creation.
  EXPECT_EQ(net->calls, (Calls{"destroy banner Top", "destroy banner Bottom", "destroy banner BottomLeft",
                               "destroy banner BottomRight", "destroy banner Center", "destroy banner TopLeft",
                               "destroy banner TopRight"}));
}

}  // namespace
