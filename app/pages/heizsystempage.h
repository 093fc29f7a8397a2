#pragma once

#include <framework/propertypage.h>

class CKorvexDoc;
class CWirtschaftPage;

// The page of the comparison sheet on which the user chooses which of the six heating systems
// take part in the cost comparisons. The choice is written to the project when the page is left
// and when it goes; the other pages read it on each activation.
class CHeizSystemPage : public fw::PropertyPage {
    Q_OBJECT
public:
    enum : int { IDD = 228, IDC_HINWEIS = 1656 };
    // Check boxes by heating-system index.
    static constexpr int kCheckIDs[6] = {1644, 1645, 1647, 1649, 1650, 1652};

    CHeizSystemPage(CKorvexDoc* doc, CWirtschaftPage* wirtschaft);
    ~CHeizSystemPage() override;

    bool OnKillActive() override;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

    void OnSystem(int index);

private:
    void Speichere();

    CKorvexDoc* m_pDoc;
    CWirtschaftPage* m_pWirtschaft;
    bool m_bFlags[6] = {true, true, true, true, true, true};
    int m_nCheck[6] = {1, 1, 1, 1, 1, 1};
};
