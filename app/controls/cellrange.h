/*
 * Gives the grid its two address types, both plain value types compared field by field. A cell id
 * is a row and a column, and a range is two such corners with both ends included. Neither
 * constructor checks its numbers, so code that takes ids or ranges from outside asks IsValid
 * first.
 */
#pragma once

// A cell of the grid by row and column; (-1, -1) when unset.
class CCellID {
public:
    CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
    bool operator!=(const CCellID& other) const { return !(*this == other); }

    int row;
    int col;
};

// A rectangle of cells, bounds included; valid when both minima are set and not above their
// maxima.
class CCellRange {
public:
    CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
        : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol)
    {
    }
    bool IsValid() const
    {
        // A single cell is a valid range, its minima equal to its maxima, while one unset bound
        // makes the whole range invalid.
        return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= 0 && m_nMaxCol >= 0 &&
               m_nMinRow <= m_nMaxRow && m_nMinCol <= m_nMaxCol;
    }
    bool InRange(int row, int col) const
    {
        // Compares bounds only, without asking IsValid: rows 1 to 3 by columns 0 to 2 contain (3,
        // 2) but not (4, 2).
        return row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
    }
    bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
    bool operator==(const CCellRange& o) const
    {
        return m_nMinRow == o.m_nMinRow && m_nMinCol == o.m_nMinCol && m_nMaxRow == o.m_nMaxRow &&
               m_nMaxCol == o.m_nMaxCol;
    }
    int GetMinRow() const { return m_nMinRow; }
    int GetMinCol() const { return m_nMinCol; }
    int GetMaxRow() const { return m_nMaxRow; }
    int GetMaxCol() const { return m_nMaxCol; }

private:
    int m_nMinRow;
    int m_nMinCol;
    int m_nMaxRow;
    int m_nMaxCol;
};
