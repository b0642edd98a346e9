#pragma once
// Between the SDK's frame and the banner views it owns.
namespace ad_mediation::detail {
void TickBanners();
void ForgetBanners();
}  // namespace ad_mediation::detail
