// The records of a map file, the index of a set of tables, and the header of the body file beside it.
#pragma once

#include <string_view>

#include "common/record.h"

namespace kv {

inline constexpr std::string_view kMasterMapName = "TM9999.MAP";
inline constexpr std::string_view kMasterBodyName = "TM9999.BOD";

inline constexpr int kMostCategories = 64;

// Any record of a map. `As` gives it the layout that its number calls for.
using MapRecord = Record<134>;

// Record 0.
struct MapHeader : MapRecord {
  static constexpr int kNumber = 0;
  static constexpr int kByteOrder = 1;

  static constexpr Int16 b_sex{0};  // kByteOrder
  static constexpr Byte mr_size{2};
  static constexpr Byte mti_size{3};
  static constexpr Int16 Num_recs{4};                                 // the number of the last record
  static constexpr Array<Int16, 0, kMostCategories - 1> cat_head{6};  // each category's first record
};

// Record 1.
struct MapControl : MapRecord {
  static constexpr int kNumber = 1;
  static constexpr int kMajor = 12;

  static constexpr Byte Major{0};
  static constexpr Byte ProductCode{1};
  static constexpr Int16 Empty{2};                                     // the first free record
  static constexpr Array<Int16, 0, kMostCategories - 1> cat_count{4};  // the length of each chain
  static constexpr Int16 Serial{132};                                  // how often the map has been packed
};

struct ReservedRecs {
  // Of a map without any other record.
  static ReservedRecs New(int product_code);

  MapHeader header;
  MapControl control;
};

// Records 2 and up: a table, the head of a set of tables, or a free record. Each is on one chain: its
// category's, its set's, or the empty chain. A link of 0 ends a chain.
struct mtab_info : MapRecord {
  static constexpr int kFirstNumber = 2;
  static constexpr int kUsedSize = 107;
  static constexpr int kSizeUnknown = -12345;

  static constexpr String<7> id{0};
  static constexpr String<61> title{8};
  static constexpr Int16 next_rec{70};
  static constexpr String<5> dg{72};
  static constexpr Int16 update{78};
  static constexpr Int16 set_num{80};
  static constexpr Byte itm_c{82};
  static constexpr Bool protect{83};
  static constexpr Bool element{84};
  static constexpr Bool empty{85};
  static constexpr Byte ord_el{86};  // an element's place in its set, from 1
  static constexpr Bool set_head{87};

  // Of a set head.
  static constexpr Int16 num_els{88};
  static constexpr Int16 first{90};

  // Of a table, in the same bytes.
  static constexpr String<8> t_id{88};      // the name of its template
  static constexpr Int16 data_size{97};     // the size of its body, or kSizeUnknown
  static constexpr Int32 template_pos{99};  // where its template's heading was last seen
  static constexpr Int32 file_pos{103};     // where its body starts
};

// The start of a body file. The bodies follow it, and nothing reads it.
struct BodyHeader : Record<512> {
  static constexpr Int16 Mark{0};
  static constexpr Array<Byte, 1, 2> Flags{2};

  static BodyHeader New();
};

}  // namespace kv
