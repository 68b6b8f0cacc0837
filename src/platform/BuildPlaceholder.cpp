// Keeps the ombrava_ui library non-empty until the platform layer arrives.
namespace ombrava_build_placeholder {
int Unused() { return 0; }
}  // namespace ombrava_build_placeholder
