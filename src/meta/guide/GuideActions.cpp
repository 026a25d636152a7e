namespace Moru {
void RegisterGuideActions() {}
} // namespace Moru
