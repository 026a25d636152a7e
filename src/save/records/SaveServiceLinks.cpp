/*
 * Forwards calls made through two service interfaces to the collection-book and buff managers. The
 * managers are looked up inside each call, so installing the links does not touch them.
 */
#include "save/records/SaveServiceLinks.h"

#include <memory>

#include "save/records/RecordServices.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveIllustratedMgr.h"

namespace Moru {
namespace {
class BookLink : public IIllustratedBook {
public:
    void GetSpecialAnt(int heroId) override { SaveIllustratedMgr::Instance().GetSpecialAnt(heroId); }
};

class GuardBuffLink : public IGuardBuffs {
public:
    void RemoveBuff(int buffId) override { SaveBuffMgr::Instance().RemoveBuff(buffId); }
};
} // namespace

void InstallSaveServiceLinks() {
    RecordService<IIllustratedBook>::Install(std::make_shared<BookLink>());
    RecordService<IGuardBuffs>::Install(std::make_shared<GuardBuffLink>());
}

} // namespace Moru
